// Thousands of whole games played by seeded random players through the checking console:
// every key wait of every screen must keep the rules of the game's state and screen.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "frontends/run.h"
#include "support/checking_console.h"
#include "support/observed_digests.h"
#include "support/random_player.h"

namespace karomatik {
namespace {

using testing::CheckingConsole;
using testing::RandomPlayer;

struct PlayTotals {
  int runs = 0;
  int gamesStarted = 0;
  int gamesDecided = 0;
  long keys = 0;
  std::array<int, 9> activations{};
  std::vector<std::uint64_t> digests;  // of each run in seed order, 0 for a run that broke
};

// One run of the program, from the title to Esc on the name entry after about `games` games.
void playRun(unsigned seed, int games, PlayTotals& totals, ScreenStyle style = {}) {
  CheckingConsole console;
  console.digestKeyWaits();
  // The seconds of the clock seed the game's own random numbers.
  console.setClock("10:00:" + std::to_string(10 + seed % 50));
  Session session(console, style);
  console.watch(session.game());
  RandomPlayer player(session.game(), console, seed, games);
  console.setKeySource([&player] { return player.nextKey(); });
  try {
    runSession(session, console);
  } catch (const testing::InvariantBroken& broken) {
    // The other seeds still run, and the count of runs below shows this one missing.
    ADD_FAILURE() << "seed " << seed << ", key " << console.keysChecked() << ": " << broken.what();
    totals.digests.push_back(0);
    return;
  }
  ++totals.runs;
  totals.digests.push_back(console.observed().value());
  totals.gamesStarted += console.gamesStarted();
  totals.gamesDecided += console.gamesDecided();
  totals.keys += console.keysChecked();
  for (std::size_t extra = 0; extra < totals.activations.size(); ++extra) {
    totals.activations[extra] += player.activations()[extra];
  }
}

TEST(RandomPlay, ThousandsOfGamesKeepEveryRule) {
  PlayTotals totals;
  for (unsigned seed = 1; seed <= 100; ++seed) {
    playRun(seed, 25, totals);
  }
  std::cout << totals.runs << " runs, " << totals.gamesStarted << " games started, "
            << totals.gamesDecided << " decided, " << totals.keys << " keys; extras used:";
  for (const int extra : {1, 2, 3, 4, 5, 6, 8}) {
    std::cout << ' ' << extra << ':' << totals.activations[static_cast<std::size_t>(extra)];
  }
  std::cout << '\n';
  EXPECT_EQ(totals.runs, 100);
  if (std::getenv("KAROMATIK_PRINT_DIGESTS") != nullptr) {
    for (const std::uint64_t digest : totals.digests) std::cout << std::hex << digest << '\n';
    std::cout << std::dec;
  }
  // Every screen, pen and tone of every key wait of the hundred runs, as they were recorded.
  ASSERT_EQ(totals.digests.size(), testing::kRandomPlayDigests.size());
  for (std::size_t run = 0; run < totals.digests.size(); ++run) {
    SCOPED_TRACE("seed " + std::to_string(run + 1));
    EXPECT_EQ(totals.digests[run], testing::kRandomPlayDigests[run]);
  }
  EXPECT_GE(totals.gamesDecided, 2000);
  // Every extra that can be awarded was used, many times over; extra 7 never.
  for (const int extra : {1, 2, 3, 4, 5, 6, 8}) {
    SCOPED_TRACE(extra);
    EXPECT_GE(totals.activations[static_cast<std::size_t>(extra)], 20);
  }
  EXPECT_EQ(totals.activations[7], 0);
  EXPECT_EQ(totals.activations[0], 0);
}

// With patterns the checking console expects player 2's fields in the dark shade and all
// others in full blocks at every key wait, through every repaint, extra and result.
TEST(RandomPlay, WithPatternsEveryFieldKeepsItsShade) {
  PlayTotals totals;
  for (unsigned seed = 1; seed <= 10; ++seed) playRun(seed, 25, totals, ScreenStyle{true});
  EXPECT_EQ(totals.runs, 10);
  EXPECT_GE(totals.gamesDecided, 200);
  for (std::size_t run = 0; run < totals.digests.size(); ++run) {
    EXPECT_NE(totals.digests[run], testing::kRandomPlayDigests[run]) << "seed " << run + 1;
  }
}

}  // namespace
}  // namespace karomatik
