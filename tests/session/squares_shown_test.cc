// Squares as the players see them: the board repainted, the score panel, the near-win signal
// and the result at the target, drawn from the events the rules record.
#include <gtest/gtest.h>

#include <vector>

#include "rules/squares.h"
#include "support/board_builder.h"
#include "support/game_fixture.h"
#include "support/game_texts.h"

namespace karomatik {
namespace {

using testing::GameFixture;
using testing::normalizedPicture;
using testing::pictureOf;
using testing::pictureOnScreen;

using testing::kFanfare;
using testing::kNearWinSignal;

// One board before and after the scan. In the pictures 1 and 2 are dark fields of that player, a
// and b bright fields of players 1 and 2, and a dot is an empty field. A scored block goes from
// dark to bright, and the fields diagonally next to it become dark fields of the scorer.
struct SquareCase {
  const char* name;
  int player;
  const char* before;
  const char* after;
  // Squares scored by `player` over the whole chain, counted from 0.
  int score;
};

// The current player's squares scored and their events shown, as after a move.
Outcome scoreSquares(GameFixture& f) {
  // findSquares changes the board and scores and records events, but has no console to draw on.
  // showEvents must therefore come second, or this move's events would not be there to show.
  const Outcome outcome = findSquares(f.game.state, &f.game.events);
  showEvents(f.game);
  return outcome;
}

// Each case runs with target 10, so no case ends the game.
const SquareCase kSquareCases[] = {
    {"no square: nothing changes", 1,
     "11.......\n1........\n.........\n.........\n....22...\n....22...\n.........\n"
     ".........\n.........",
     "11.......\n1........\n.........\n.........\n....22...\n....22...\n.........\n"
     ".........\n.........",
     0},
    {"the opponent's block is not counted", 1,
     "22.......\n22.......\n.........\n.........\n.........\n.........\n.........\n"
     ".........\n.........",
     "22.......\n22.......\n.........\n.........\n.........\n.........\n.........\n"
     ".........\n.........",
     0},
    {"top-left corner captures only (3,3)", 2,
     "22.......\n22.......\n..1......\n.........\n.........\n.........\n.........\n"
     ".........\n.........",
     "bb.......\nbb.......\n..2......\n.........\n.........\n.........\n.........\n"
     ".........\n.........",
     1},
    {"bottom-right corner captures only (7,7)", 1,
     ".........\n.........\n.........\n.........\n.........\n.........\n......b..\n"
     ".......11\n.......11",
     ".........\n.........\n.........\n.........\n.........\n.........\n......1..\n"
     ".......aa\n.......aa",
     1},
    {"top edge captures the two corners below", 1,
     "...11....\n...11....\n..a......\n.........\n.........\n.........\n.........\n"
     ".........\n.........",
     "...aa....\n...aa....\n..1..1...\n.........\n.........\n.........\n.........\n"
     ".........\n.........",
     1},
    {"left edge captures the two corners to the right", 2,
     ".........\n.........\n.........\n22.......\n22.......\n.........\n.........\n"
     ".........\n.........",
     ".........\n.........\n..2......\nbb.......\nbb.......\n..2......\n.........\n"
     ".........\n.........",
     1},
    {"bottom edge captures the two corners above", 1,
     ".........\n.........\n.........\n.........\n.........\n.........\n.........\n"
     "..11.....\n..11.....",
     ".........\n.........\n.........\n.........\n.........\n.........\n.1..1....\n"
     "..aa.....\n..aa.....",
     1},
    {"right edge captures the two corners to the left", 1,
     ".........\n.........\n.......11\n.......11\n.........\n.........\n.........\n"
     ".........\n.........",
     ".........\n......1..\n.......aa\n.......aa\n......1..\n.........\n.........\n"
     ".........\n.........",
     1},
    {"inside the board every corner is captured, whatever it held", 1,
     ".........\n.........\n..2..b...\n...11....\n...11....\n..a..2...\n.........\n"
     ".........\n.........",
     ".........\n.........\n..1..1...\n...aa....\n...aa....\n..1..1...\n.........\n"
     ".........\n.........",
     1},
    {"overlapping blocks: only the first in scan order scores", 1,
     "11.......\n111......\n.11......\n.........\n.........\n.........\n.........\n"
     ".........\n.........",
     "aa.......\naa1......\n.11......\n.........\n.........\n.........\n.........\n"
     ".........\n.........",
     1},
    {"a 2x3 area scores its top-left block", 1,
     ".........\n.........\n.........\n.........\n.111.....\n.111.....\n.........\n"
     ".........\n.........",
     ".........\n.........\n.........\n1..1.....\n.aa1.....\n.aa1.....\n1..1.....\n"
     ".........\n.........",
     1},
    {"a 3x3 area scores its top-left block", 2,
     ".........\n.........\n..222....\n..222....\n..222....\n.........\n.........\n"
     ".........\n.........",
     ".........\n.2..2....\n..bb2....\n..bb2....\n.2222....\n.........\n.........\n"
     ".........\n.........",
     1},
    {"chain in the same pass: a captured corner completes a later block", 1,
     "11.......\n11.......\n...1.....\n..11.....\n.........\n.........\n.........\n"
     ".........\n.........",
     "aa.......\na1..1....\n..aa.....\n..aa.....\n.1..1....\n.........\n.........\n"
     ".........\n.........",
     2},
    {"chain across passes: a captured corner completes an earlier block", 1,
     "11.......\n1........\n..11.....\n..11.....\n.........\n.........\n.........\n"
     ".........\n.........",
     "aa.......\naa..1....\n..1a.....\n..aa.....\n.1..1....\n.........\n.........\n"
     ".........\n.........",
     2},
};

// The two chain cases pin down the scan. In the first, the block at (1, 1) captures (3, 3) and
// completes the block there, which the scan has yet to reach. In the second, the block at (3, 3)
// captures (2, 2) and completes the one at (1, 1), already passed, so another pass is needed. Both
// give 2.
TEST(FindSquares, ScoresBlocksInScanOrderWithTheirCornerCaptures) {
  for (const SquareCase& row : kSquareCases) {
    SCOPED_TRACE(row.name);
    GameFixture f(10, row.before);
    f.state().currentPlayer = row.player;
    EXPECT_EQ(scoreSquares(f), Outcome::goesOn);
    EXPECT_EQ(pictureOf(f.game.state.board), normalizedPicture(row.after));
    EXPECT_EQ(f.state().scores[row.player], row.score);
    // Stays 0 even where the opponent has a complete block, because the scan looks for the current
    // player's squares.
    EXPECT_EQ(f.state().scores[opponentOf(row.player)], 0);
    // The whole board is repainted from the new values.
    EXPECT_EQ(pictureOnScreen(f.screen()), pictureOf(f.game.state.board));
    // A block at the edge has corners off the board: the one at (1, 1) has (0, 0), (0, 3) and (3,
    // 0) outside and just (3, 3) inside. A capture must leave no value in the outside cells.
    EXPECT_TRUE(f.game.state.board.outsideIsEmpty());
    // The highest score here is 2, far from the 9 that is one short of the target.
    EXPECT_TRUE(f.console.tones().empty());
  }
}

TEST(FindSquares, TheScorePanelShowsTheNewScoreInGrey) {
  for (const int player : {1, 2}) {
    SCOPED_TRACE(player);
    GameFixture f(10,
                  "11.......\n11.......\n.........\n.........\n22.......\n22.......\n"
                  ".........\n.........\n.........");
    f.state().currentPlayer = player;
    // Starting from 6 tells a panel that shows the new total, 7, from one that shows the gain of
    // 1.
    f.state().scores[player] = 6;
    EXPECT_EQ(scoreSquares(f), Outcome::goesOn);
    // The two score lines sit on rows 5 and 10. The 17 characters from column 40 end with the
    // number, right-aligned in three columns, so its last digit is in column 56.
    const int row = 5 * player;
    EXPECT_EQ(f.screen().textAt(row, 40, 17), "   Spieler " + std::to_string(player) + " :  7");
    EXPECT_EQ(f.screen().cell(row, 56).fg, 7);
    EXPECT_EQ(f.screen().cell(row, 56).bg, 1);
    // The other player's panel keeps its initial 0.
    EXPECT_EQ(f.screen().textAt(5 * opponentOf(player), 54, 3), "  0");
  }
}

// The signal follows a scored square: 0 + 1 is one below the target of 2, so the game goes on with
// a warning.
TEST(FindSquares, OneSquareShortOfTheTargetPlaysTheNearWinSignal) {
  GameFixture f(2,
                "22.......\n22.......\n.........\n.........\n.........\n.........\n"
                ".........\n.........\n.........");
  f.state().currentPlayer = 2;
  EXPECT_EQ(scoreSquares(f), Outcome::goesOn);
  EXPECT_EQ(f.console.tones(), kNearWinSignal);
  EXPECT_EQ(f.screen().textAt(10, 43, 14), "Spieler 2 :  1");
}

// With target 1 the score of 0 is one short from the start, but no square has led there. The first
// square goes straight from 0 to the target, so the fanfare is all that sounds.
TEST(FindSquares, TheFirstSquareWinsTargetOneWithoutANearWinSignal) {
  GameFixture f(1,
                ".........\n.........\n.........\n....11...\n....11...\n.........\n"
                ".........\n.........\n.........");
  f.state().currentPlayer = 1;
  EXPECT_EQ(scoreSquares(f), Outcome::decided);
  EXPECT_EQ(f.state().scores[1], 1);
  EXPECT_EQ(f.console.tones(), kFanfare);
  // The result screen shows the winning square bright.
  EXPECT_EQ(pictureOnScreen(f.screen()), pictureOf(f.game.state.board));
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces. (4, 5) is the block's top-left field.
  EXPECT_EQ(f.game.state.board[(Field{4, 5})], brightField(1));
}

TEST(FindSquares, ReachingTheTargetInTheMiddleOfAChainEndsTheGameAtOnce) {
  // The square at (1,1) captures (3,3), which completes the block at (3,3); that square's
  // capture of (5,5) would complete a third block, which is never scored.
  GameFixture f(2,
                "11.......\n11.......\n...1.....\n..11.....\n.....1...\n....11...\n"
                ".........\n.........\n.........");
  f.state().currentPlayer = 1;
  EXPECT_EQ(scoreSquares(f), Outcome::decided);
  EXPECT_EQ(f.state().scores[1], 2);
  // The fields (5, 5) to (6, 6) now hold four dark fields of player 1 and stay dark. Had the scan
  // gone on, they would be bright and the score would be 3.
  EXPECT_EQ(pictureOf(f.game.state.board),
            normalizedPicture("aa.......\na1..1....\n..aa.....\n..aa.....\n.1..11...\n"
                              "....11...\n.........\n.........\n........."));
  // The first square brings 1 of 2 and the near-win signal, the second reaches 2 and brings the
  // fanfare, so the tones come in the order of the events.
  std::vector<Tone> tones = kNearWinSignal;
  tones.insert(tones.end(), kFanfare.begin(), kFanfare.end());
  EXPECT_EQ(f.console.tones(), tones);
}

}  // namespace
}  // namespace karomatik
