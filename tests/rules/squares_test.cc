/*
 * Claims single fields on drawn boards and compares the board, the events, the scores and the
 * outcome with what a table row expects. Each row is set up as a Position of its own and played
 * through claimField, which claims the field and then scans for squares. A completed 2x2 block of
 * dark fields turns bright, scores a point and captures the fields diagonally outside its corners,
 * which can complete further blocks. The rows go from claims without a square through edges and
 * corners to chains, near wins and wins. A last test asks isSquare directly, without any claim.
 */
#include "rules/squares.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/turn.h"
#include "support/board_picture.h"
#include "support/event_text.h"

namespace karomatik {
namespace {

using testing::boardFromPicture;
using testing::describe;
using testing::normalizedPicture;
using testing::pictureOf;

// Who claims which field, with which target and score before the claim.
struct Claim {
  // Shown with every failure of the row, since all rows run inside one test.
  const char* name;
  int player;
  // Also sets the opponent's score, which is one less: with target 10 he stands at 9, with target
  // 1 at 0.
  int target;
  // Must be below the target, so that the game is still open when the claim is made.
  int scoreBefore;
  // Row first, then column, both counted from 1. The field must be empty in the picture before.
  Field field;
};

// The pictures are nine strings of nine characters, joined by the language into one text of 81. A
// dot is an empty field, 1 and 2 are the players' dark fields, a and b their bright ones.
struct SquareCase {
  Claim claim;
  // Drawn without the claim, so the claimed field is still a dot here.
  const char* before;
  // Shows the claim, the bright blocks and the captures together. A block at (4,4) captures (3,3),
  // (3,6), (6,3) and (6,6); a block at (1,1) captures only (3,3), because its other three corners
  // lie off the board.
  const char* after;
  // The full list in order. The last number of squareScored is the player's score after that
  // square, so a player at 1 who scores gets 2. With target 3 that leaves him one short, and
  // nearWin follows. A claim that wins ends in gameWon, with no boardRepainted after it.
  std::vector<std::string> events;
  // Rows that reach the target must set decided; the others rely on this default.
  Outcome outcome = Outcome::goesOn;
};

// The player claims a field of the board before; the opponent holds target - 1 throughout.
const SquareCase kSquareCases[] = {
    {{"a claim that completes nothing", 1, 10, 0, {5, 5}},
     "........."
     "........."
     "........."
     "........."
     ".....1..."
     "....12..."
     "........."
     "........."
     ".........",
     "........."
     "........."
     "........."
     "........."
     "....11..."
     "....12..."
     "........."
     "........."
     ".........",
     {"fieldClaimed 1 (5,5)", "boardRepainted"}},
    {{"the opponent's block is not the player's square", 1, 10, 0, {9, 1}},
     "22......."
     "22......."
     "........."
     "........."
     "........."
     "........."
     "........."
     "........."
     ".........",
     "22......."
     "22......."
     "........."
     "........."
     "........."
     "........."
     "........."
     "........."
     "1........",
     {"fieldClaimed 1 (9,1)", "boardRepainted"}},
    {{"fields in line across the board's edges make no square", 1, 10, 0, {9, 9}},
     "1.......1"
     "1.......1"
     "1.......1"
     "1.......1"
     "1.......1"
     "1.......1"
     "1.......1"
     "1.......1"
     "11111111.",
     "1.......1"
     "1.......1"
     "1.......1"
     "1.......1"
     "1.......1"
     "1.......1"
     "1.......1"
     "1.......1"
     "111111111",
     {"fieldClaimed 1 (9,9)", "boardRepainted"}},
    {{"the top-left corner captures only (3,3)", 2, 10, 0, {2, 2}},
     "22......."
     "2........"
     "..1......"
     "........."
     "........."
     "........."
     "........."
     "........."
     ".........",
     "bb......."
     "bb......."
     "..2......"
     "........."
     "........."
     "........."
     "........."
     "........."
     ".........",
     {"fieldClaimed 2 (2,2)", "squareScored 2 (1,1) 1", "boardRepainted"}},
    {{"the top-right corner captures only (3,7)", 1, 10, 0, {1, 9}},
     ".......1."
     ".......11"
     "......b.."
     "........."
     "........."
     "........."
     "........."
     "........."
     ".........",
     ".......aa"
     ".......aa"
     "......1.."
     "........."
     "........."
     "........."
     "........."
     "........."
     ".........",
     {"fieldClaimed 1 (1,9)", "squareScored 1 (1,8) 1", "boardRepainted"}},
    {{"the bottom-left corner captures only (7,3)", 2, 10, 0, {8, 1}},
     "........."
     "........."
     "........."
     "........."
     "........."
     "........."
     "..1......"
     ".2......."
     "22.......",
     "........."
     "........."
     "........."
     "........."
     "........."
     "........."
     "..2......"
     "bb......."
     "bb.......",
     {"fieldClaimed 2 (8,1)", "squareScored 2 (8,1) 1", "boardRepainted"}},
    {{"the bottom-right corner captures only (7,7)", 1, 10, 0, {9, 9}},
     "........."
     "........."
     "........."
     "........."
     "........."
     "........."
     "......b.."
     ".......11"
     ".......1.",
     "........."
     "........."
     "........."
     "........."
     "........."
     "........."
     "......1.."
     ".......aa"
     ".......aa",
     {"fieldClaimed 1 (9,9)", "squareScored 1 (8,8) 1", "boardRepainted"}},
    {{"on the top edge the two corners below are captured", 1, 10, 0, {1, 5}},
     "...1....."
     "...11...."
     "..2......"
     "........."
     "........."
     "........."
     "........."
     "........."
     ".........",
     "...aa...."
     "...aa...."
     "..1..1..."
     "........."
     "........."
     "........."
     "........."
     "........."
     ".........",
     {"fieldClaimed 1 (1,5)", "squareScored 1 (1,4) 1", "boardRepainted"}},
    {{"on the right edge the two corners to the left are captured", 2, 10, 0, {5, 9}},
     "........."
     "........."
     "......a.."
     ".......22"
     ".......2."
     "........."
     "........."
     "........."
     ".........",
     "........."
     "........."
     "......2.."
     ".......bb"
     ".......bb"
     "......2.."
     "........."
     "........."
     ".........",
     {"fieldClaimed 2 (5,9)", "squareScored 2 (4,8) 1", "boardRepainted"}},
    {{"inside the board all four corners are captured, whatever they held", 1, 10, 0, {5, 5}},
     "........."
     "........."
     "..2..b..."
     "...11...."
     "...1....."
     "..a......"
     "........."
     "........."
     ".........",
     "........."
     "........."
     "..1..1..."
     "...aa...."
     "...aa...."
     "..1..1..."
     "........."
     "........."
     ".........",
     {"fieldClaimed 1 (5,5)", "squareScored 1 (4,4) 1", "boardRepainted"}},
    {{"a 3x3 area scores only its top-left block", 2, 10, 0, {5, 5}},
     "........."
     "........."
     "..222...."
     "..222...."
     "..22....."
     "........."
     "........."
     "........."
     ".........",
     "........."
     ".2..2...."
     "..bb2...."
     "..bb2...."
     ".2222...."
     "........."
     "........."
     "........."
     ".........",
     {"fieldClaimed 2 (5,5)", "squareScored 2 (3,3) 1", "boardRepainted"}},
    {{"one field completes two blocks: only the first in scan order scores", 1, 10, 0, {2, 2}},
     "11......."
     "1.1......"
     ".11......"
     "........."
     "........."
     "........."
     "........."
     "........."
     ".........",
     "aa......."
     "aa1......"
     ".11......"
     "........."
     "........."
     "........."
     "........."
     "........."
     ".........",
     {"fieldClaimed 1 (2,2)", "squareScored 1 (1,1) 1", "boardRepainted"}},
    {{"a captured corner completes a block later in the same pass", 1, 10, 0, {2, 2}},
     "11......."
     "1........"
     "...1....."
     "..11....."
     "........."
     "........."
     "........."
     "........."
     ".........",
     "aa......."
     "a1..1...."
     "..aa....."
     "..aa....."
     ".1..1...."
     "........."
     "........."
     "........."
     ".........",
     {"fieldClaimed 1 (2,2)", "squareScored 1 (1,1) 1", "squareScored 1 (3,3) 2",
      "boardRepainted"}},
    // The square at (3,3) completes the block at (5,5) ahead of the scan and the one at (1,1)
    // behind it, which waits for the next pass.
    {{"a block behind the scan is scored in the next pass, after those ahead", 1, 10, 0, {4, 4}},
     "11......."
     "1........"
     "..11....."
     "..1......"
     ".....1..."
     "....11..."
     "........."
     "........."
     ".........",
     "aa......."
     "aa..1...."
     "..1a....."
     "..a1..1.."
     ".1..aa..."
     "....aa..."
     "...1..1.."
     "........."
     ".........",
     {"fieldClaimed 1 (4,4)", "squareScored 1 (3,3) 1", "squareScored 1 (5,5) 2",
      "squareScored 1 (1,1) 3", "boardRepainted"}},
    {{"an own bright corner turns dark and completes another square", 1, 10, 0, {5, 5}},
     "........."
     "........."
     "........."
     "...11...."
     "...1....."
     ".....a1.."
     ".....11.."
     "........."
     ".........",
     "........."
     "........."
     "..1..1..."
     "...aa...."
     "...a1..1."
     "..1..aa.."
     ".....aa.."
     "....1..1."
     ".........",
     {"fieldClaimed 1 (5,5)", "squareScored 1 (4,4) 1", "squareScored 1 (6,6) 2",
      "boardRepainted"}},
    {{"one square short of the target is a near win", 2, 3, 1, {6, 6}},
     "........."
     "........."
     "........."
     "........."
     "....22..."
     "....2...."
     "........."
     "........."
     ".........",
     "........."
     "........."
     "........."
     "...2..2.."
     "....bb..."
     "....bb..."
     "...2..2.."
     "........."
     ".........",
     {"fieldClaimed 2 (6,6)", "squareScored 2 (5,5) 2", "nearWin 2", "boardRepainted"}},
    {{"the first square wins target 1, with no near win before", 1, 1, 0, {5, 6}},
     "........."
     "........."
     "........."
     "....11..."
     "....1...."
     "........."
     "........."
     "........."
     ".........",
     "........."
     "........."
     "...1..1.."
     "....aa..."
     "....aa..."
     "...1..1.."
     "........."
     "........."
     ".........",
     {"fieldClaimed 1 (5,6)", "squareScored 1 (4,5) 1", "gameWon 1"},
     Outcome::decided},
    // The second square's capture of (5,5) completes a third block, which is never scored.
    {{"reaching the target in a chain ends it at once", 1, 2, 0, {2, 2}},
     "11......."
     "1........"
     "...1....."
     "..11....."
     ".....1..."
     "....11..."
     "........."
     "........."
     ".........",
     "aa......."
     "a1..1...."
     "..aa....."
     "..aa....."
     ".1..11..."
     "....11..."
     "........."
     "........."
     ".........",
     {"fieldClaimed 1 (2,2)", "squareScored 1 (1,1) 1", "nearWin 1", "squareScored 1 (3,3) 2",
      "gameWon 1"},
     Outcome::decided},
};

// Scan order matters because scoring changes the board under the scan. When (5,5) fills a 3x3
// area, four blocks are complete at once, but scoring the one at (3,3) turns its fields bright,
// and each of the other three shares a field with it. In a chain, scoring (3,3) captures both
// (5,5) and (2,2): the block at (5,5) lies ahead and scores second, the one at (1,1) lies behind
// and scores third, in the next pass.
TEST(FindSquares, ChangesTheBoardAndRecordsEachSquareInScanOrder) {
  for (const SquareCase& row : kSquareCases) {
    const Claim& claim = row.claim;
    SCOPED_TRACE(claim.name);
    const int player = claim.player;
    const int opponent = opponentOf(player);
    Position position;
    position.board = boardFromPicture(row.before);
    position.targetScore = claim.target;
    position.currentPlayer = player;
    position.scores[player] = claim.scoreBefore;
    // One point short of winning, so a square credited to the wrong player would take the opponent
    // to the target.
    position.scores[opponent] = claim.target - 1;
    // A row whose field cannot be claimed is a mistake in the table. The assertion leaves the test
    // at once, while a failed expectation below lets the remaining rows run.
    ASSERT_TRUE(canClaim(position.board, claim.field));
    // A new log for each row, because the events are compared as a whole and squares of an earlier
    // row would be counted again.
    EventLog log;

    // The claim changes both the position and the log, so all the comparisons below have to come
    // after it.
    EXPECT_EQ(claimField(position, claim.field, &log), row.outcome);
    // The drawn picture is normalized first, so that both sides have the same form.
    EXPECT_EQ(pictureOf(position.board), normalizedPicture(row.after));
    // Comparing the whole list makes a missing, extra or misplaced event fail, even if the final
    // board is right.
    EXPECT_EQ(describe(log), row.events);
    // Counts the squares of both players, so one recorded for the opponent would upset the sum
    // below.
    const auto squares = std::ranges::count(log, EventKind::squareScored, &Event::kind);
    // Ties score and log together: a chain of three squares from 0 must end at 3, and the chain
    // with target 2 stops at 0 + 2.
    EXPECT_EQ(position.scores[player], claim.scoreBefore + squares);
    EXPECT_EQ(position.scores[opponent], claim.target - 1);
    // Claiming does not pass the turn, not even when the claim decides the game.
    EXPECT_EQ(position.currentPlayer, player);
    // Corners of blocks at the edge fall outside the board. A capture written there would not show
    // in the picture, so it is looked for separately.
    EXPECT_TRUE(position.board.outsideIsEmpty());
  }
}

// Queries a fixed board with no claim and no scan, so blocks that are already complete stay dark
// and can be asked about again.
TEST(IsSquare, SeesOnlyFourDarkFieldsOfThePlayer) {
  const Board board = boardFromPicture(
      "11.22.a1."
      "11.22.11."
      "........."
      "........."
      "........."
      "........."
      "........."
      ".......11"
      ".......11");
  EXPECT_TRUE(isSquare(board, {1, 1}, 1));
  // The same block asked for the other player: four equal dark fields are not enough, they must be
  // his.
  EXPECT_FALSE(isSquare(board, {1, 1}, 2));
  EXPECT_TRUE(isSquare(board, {1, 4}, 2));
  EXPECT_FALSE(isSquare(board, {1, 7}, 1));  // one field bright
  EXPECT_FALSE(isSquare(board, {1, 2}, 1));  // half a block
  // The last top-left field a block can have, since it reaches row 9 and column 9.
  EXPECT_TRUE(isSquare(board, {8, 8}, 1));
}

}  // namespace
}  // namespace karomatik
