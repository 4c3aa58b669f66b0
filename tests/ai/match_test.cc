// The tournament's seating: with any number of targets played in turn, every target and the
// whole series see both players begin equally often.
#include "ai/match.h"

#include <gtest/gtest.h>

#include <vector>

namespace karomatik {
namespace {

TEST(Seating, EveryTargetSeesBothPlayersBeginEquallyOften) {
  for (const int targets : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(targets);
    std::vector<int> firstBegan(static_cast<std::size_t>(targets), 0);
    int firstBeganAll = 0;
    constexpr int kRounds = 6;
    for (int game = 0; game < targets * kRounds; ++game) {
      if (!firstNamedBegins(game, targets)) continue;
      ++firstBegan[static_cast<std::size_t>(game % targets)];
      ++firstBeganAll;
    }
    for (const int began : firstBegan) EXPECT_EQ(began, kRounds / 2);
    EXPECT_EQ(firstBeganAll, targets * kRounds / 2);
  }
}

TEST(Seating, TheSeatsChangeFromOneGameToTheNext) {
  for (const int targets : {2, 3, 4}) {
    for (int game = 0; game + 1 < targets; ++game) {
      EXPECT_NE(firstNamedBegins(game, targets), firstNamedBegins(game + 1, targets));
    }
  }
}

}  // namespace
}  // namespace karomatik
