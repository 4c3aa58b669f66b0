// The tournament's Elo scale: the known share-to-Elo relation, a chain of pairs adding up, a
// pair won every game kept finite, and intervals that narrow with more games.
#include "ai/elo_ladder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace karomatik {
namespace {

const Rung& rungOf(const std::vector<Rung>& ladder, const std::string& player) {
  for (const Rung& rung : ladder) {
    if (rung.player == player) return rung;
  }
  ADD_FAILURE() << player << " not on the ladder";
  return ladder.front();
}

TEST(EloLadder, AShareOfThreeQuartersIsAbout191Elo) {
  EXPECT_NEAR(eloOfShare(0.75), 190.85, 0.01);
  EXPECT_NEAR(eloOfShare(0.5), 0, 1e-9);
  // One pair: the rating that makes its share expected (with the added draw).
  const std::vector<Rung> ladder = eloLadder({{"a", "b", 749.5, 999}}, "b");
  ASSERT_EQ(ladder.size(), 2U);
  EXPECT_EQ(ladder.front().player, "a");
  EXPECT_NEAR(ladder.front().elo, eloOfShare(0.75), 0.01);
  EXPECT_EQ(rungOf(ladder, "b").elo, 0);
  // The interval of 1000 games at 75 %: about 1.96 standard errors of the logit.
  const double half = 1.959964 * 400 / std::log(10.0) / std::sqrt(1000 * 0.75 * 0.25);
  EXPECT_NEAR(ladder.front().high - ladder.front().elo, half, 0.1);
  EXPECT_NEAR(ladder.front().elo - ladder.front().low, half, 0.1);
}

TEST(EloLadder, AChainAddsUpAndAClearWinStaysFinite) {
  const std::vector<Rung> ladder = eloLadder(
      {{"3", "2", 750, 1000}, {"2", "1", 750, 1000}, {"1", "random", 100, 100}}, "random");
  ASSERT_EQ(ladder.size(), 4U);
  EXPECT_EQ(ladder[0].player, "3");
  EXPECT_EQ(ladder[3].player, "random");
  const double step = rungOf(ladder, "3").elo - rungOf(ladder, "2").elo;
  EXPECT_NEAR(step, rungOf(ladder, "2").elo - rungOf(ladder, "1").elo, 1.0);
  EXPECT_NEAR(step, eloOfShare(750.5 / 1001), 1.0);
  EXPECT_TRUE(std::isfinite(rungOf(ladder, "1").elo));
  EXPECT_GT(rungOf(ladder, "1").elo, 500) << "100 of 100 won";
  // Each rung's interval holds its own uncertainty and that of the rungs below it.
  const auto width = [&](const char* player) {
    return rungOf(ladder, player).high - rungOf(ladder, player).low;
  };
  EXPECT_GT(width("3"), width("2"));
  EXPECT_GT(width("1"), 0);
}

TEST(EloLadder, MoreGamesNarrowTheInterval) {
  const auto width = [](int games) {
    const std::vector<Rung> ladder = eloLadder({{"a", "b", 0.6 * games, games}}, "b");
    return ladder.front().high - ladder.front().low;
  };
  EXPECT_NEAR(width(4000) * 2, width(1000), width(1000) * 0.02);
}

}  // namespace
}  // namespace karomatik
