/*
 * Checks which extra the player to move wins, by feeding chosen random values to the console and
 * reading heldExtra after awardExtra. An ordinary name uses one draw from 1 to 100; the favoured
 * name uses a second one that alone settles the extra. The count of draws taken is checked too,
 * since it tells the two paths apart.
 */
#include "scoring/extras_award.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_console.h"
#include "support/random_draws.h"

namespace karomatik {
namespace {

double valueForDraw(int draw) {
  return testing::valueForDraw(draw, 100);
}

struct ExtraAwardTest : ::testing::Test {
  testing::FakeConsole console;
  // Members are built in the order they are declared, so the console must stand before the game
  // that is constructed from it.
  Game game{console};
  ExtraAwardTest() {
    game.state.playerNames[1] = "Anna";
    game.state.playerNames[2] = "Bert";
    game.state.currentPlayer = 2;
  }
};

TEST_F(ExtraAwardTest, DrawBandsAtTheirEdges) {
  struct Row {
    int draw;
    int held;  // what a player holding extra 3 holds afterwards
  };
  const Row rows[] = {{1, 1},  {20, 1}, {21, 2}, {30, 2}, {31, 3}, {38, 3},
                      {39, 4}, {44, 4}, {45, 5}, {47, 5}, {48, 6}, {49, 6},
                      {50, 3}, {56, 3}, {57, 8}, {58, 3}, {100, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE("draw " + std::to_string(row.draw));
    // Both are set again for each row because one game serves the whole loop. Where a draw such as
    // 50 or 100 gives nothing, the 3 stays.
    game.state.heldExtra[2] = 3;
    game.state.heldExtra[1] = 7;
    console.scriptRandom({valueForDraw(row.draw)});
    awardExtra(game);
    EXPECT_EQ(game.state.heldExtra[2], row.held);
    EXPECT_EQ(game.state.heldExtra[1], 7) << "only the player who moves next draws";
  }
  EXPECT_EQ(console.randomDraws(), 17) << "one draw each for an ordinary name";
}

TEST_F(ExtraAwardTest, ExtremeRandomValuesStayInsideTheBands) {
  console.scriptRandom({0.0, 0.9999999999});
  awardExtra(game);
  // The value 0.0 is draw 1, which gives extra 1; the next award then has to leave that 1 in
  // place.
  EXPECT_EQ(game.state.heldExtra[2], 1);
  awardExtra(game);
  EXPECT_EQ(game.state.heldExtra[2], 1) << "a draw of 100 changes nothing";
}

TEST_F(ExtraAwardTest, FavouredNameAlwaysGetsOneOfTheFirstSixExtras) {
  game.state.playerNames[2] = std::string(kFavouredName);
  struct Row {
    int draw;
    double second;
    int held;
  };
  // A draw of 57 would give extra 8 and a draw of 100 nothing; the second draw wins anyway.
  const Row rows[] = {{57, 0.0, 1}, {100, 0.99, 6}, {1, 0.5, 4}, {50, 1.0 / 6, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE("draw " + std::to_string(row.draw));
    // No row expects 5, so an award that did nothing would show. The second value picks among six:
    // 0.5 * 6 is 3, which gives extra 4.
    game.state.heldExtra[2] = 5;
    console.scriptRandom({valueForDraw(row.draw), row.second});
    awardExtra(game);
    EXPECT_EQ(game.state.heldExtra[2], row.held);
  }
  EXPECT_EQ(console.randomDraws(), 8);
}

TEST_F(ExtraAwardTest, NamesCloseToTheFavouredOneDrawNormally) {
  for (const char* name : {"pralk", "PRALK", "Pralk ", " Pralk", "Pral", "Pralkk", ""}) {
    SCOPED_TRACE(std::string("name '") + name + "'");
    game.state.playerNames[2] = name;
    game.state.heldExtra[2] = 0;
    // The console counts draws over all rows, so each row compares against its own start.
    const int before = console.randomDraws();
    console.scriptRandom({valueForDraw(100)});
    awardExtra(game);
    EXPECT_EQ(game.state.heldExtra[2], 0);
    EXPECT_EQ(console.randomDraws() - before, 1);
  }
}

}  // namespace
}  // namespace karomatik
