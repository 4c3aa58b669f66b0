// Short seeded tournaments: an engine that plays worse than it does now falls below these
// shares (each was checked by weakening the engine once). Levels 3 and 4 search with fewer
// playouts than in a game, to stay quick.
#include <gtest/gtest.h>

#include "ai/match.h"

namespace karomatik {
namespace {

TEST(Strength, LevelTwoBeatsTheRandomPlayerAndLevelOne) {
  EXPECT_GE(shareWon("2", "random", 40, 5, 11), 0.9);
  EXPECT_GE(shareWon("2", "1", 40, 5, 12), 0.75);
}

TEST(Strength, LevelFourBeatsTheGreedyBaseline) {
  double share = 0;
  for (const int target : {3, 5, 10}) share += shareWon("4", "greedy", 12, target, 13, 2000) / 3;
  EXPECT_GE(share, 0.8);
}

}  // namespace
}  // namespace karomatik
