/*
 * Checks what each extra does to the board, the score and the event log, from activation until it
 * is spent. Extras of random fields get their draws from a script, while those with a choice are
 * handed the fields the player picked. Both are run from tables of boards before and after, drawn
 * as 81 characters: 1 and 2 are the players' dark fields, a and b their bright ones. A square
 * completed by an effect is scored at once, which turns its block bright and the fields diagonal
 * to its corners dark. The random effects and darkenBrightSquare spend the extra themselves;
 * takePickedField leaves that to its caller.
 */
#include "rules/extra_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/board_picture.h"
#include "support/event_text.h"
#include "support/scripted_random.h"

namespace karomatik {
namespace {

using testing::boardFromPicture;
using testing::describe;
using testing::normalizedPicture;
using testing::pictureOf;
using testing::ScriptedRandom;

// Player 1 to move with target 10, his extra `active` active and score 3, the opponent's 5.
Position positionWith(const char* picture, Extra active) {
  Position position;
  position.board = boardFromPicture(picture);
  // With scores of 3 and 5 the target 10 is out of reach for a single square, so these effects
  // return goesOn unless a test raises a score. The two scores differ, so an event shows whose was
  // counted: 4 for player 1, 6 for player 2.
  position.targetScore = 10;
  position.currentPlayer = 1;
  position.scores[1] = 3;
  position.scores[2] = 5;
  position.activeExtra[1] = active;
  return position;
}

// The draws must list rejected fields as well, since the effect draws again after a field it
// cannot use.
struct RandomFieldsCase {
  const char* name;
  const char* before;
  std::vector<Field> draws;  // every field drawn, in order
  const char* after;
  std::vector<std::string> events;
};

// Runs an extra of random fields on each case and checks that it drew exactly the scripted
// fields, left the board and events expected and was spent.
template <typename Effect>
void checkRandomFields(const RandomFieldsCase& row, Extra extra, Effect effect) {
  SCOPED_TRACE(row.name);
  Position position = positionWith(row.before, extra);
  ScriptedRandom random;
  random.scriptFields(row.draws);
  EventLog log;

  EXPECT_EQ(effect(position, random, &log), Outcome::goesOn);
  // A field takes two random numbers, one for the row and one for the column. The seven fields of
  // the first case therefore make 14 draws, and a loop that went on after the last usable field
  // would be caught here.
  EXPECT_EQ(random.draws(), 2 * static_cast<int>(row.draws.size()));
  EXPECT_EQ(pictureOf(position.board), normalizedPicture(row.after));
  EXPECT_EQ(describe(log), row.events);
  EXPECT_EQ(position.activeExtra[1], Extra::none);
  // Losing fields costs the opponent no points.
  EXPECT_EQ(position.scores[2], 5);
}

// In the first case (1,1) is empty, (5,5) the player's own and (3,2) bright, so none of them
// counts. (2,7) is taken once and is his own when drawn again, (7,2) is empty, and (7,3) is the
// last dark field of the opponent, which ends the drawing. In the second case (6,6) completes the
// block at (5,5), and (4,4) then changes hands as a corner of the square, beyond the limit of four
// drawn fields. The third case shows that the extra is spent even if it finds nothing.
const RandomFieldsCase kTakeRandomFieldsCases[] = {
    {"with two dark fields of the opponent both are taken; other fields are drawn again",
     "........."
     "......2.."
     ".b......."
     "........."
     "....1...."
     "........."
     "..2......"
     "........."
     ".........",
     {{1, 1}, {5, 5}, {3, 2}, {2, 7}, {2, 7}, {7, 2}, {7, 3}},
     "........."
     "......1.."
     ".b......."
     "........."
     "....1...."
     "........."
     "..1......"
     "........."
     ".........",
     {"fieldChanged (2,7) 1", "fieldChanged (7,3) 1", "boardRepainted", "extraUsedUp 1",
      "boardRepainted"}},
    {"four of six are taken, and the squares they complete are scored",
     "2........"
     "........."
     ".......2."
     "...2....."
     "....11..."
     "....12..."
     "........."
     ".2......."
     "........2",
     {{6, 6}, {1, 1}, {9, 9}, {3, 8}},
     "1........"
     "........."
     ".......1."
     "...1..1.."
     "....aa..."
     "....aa..."
     "...1..1.."
     ".2......."
     "........1",
     {"fieldChanged (6,6) 1", "fieldChanged (1,1) 1", "fieldChanged (9,9) 1",
      "fieldChanged (3,8) 1", "boardRepainted", "extraUsedUp 1", "squareScored 1 (5,5) 4",
      "boardRepainted"}},
    {"with no dark field of the opponent nothing is drawn",
     "bb......."
     "bb......."
     "........."
     "........."
     "....1...."
     "........."
     "........."
     "........."
     ".........",
     {},
     "bb......."
     "bb......."
     "........."
     "........."
     "....1...."
     "........."
     "........."
     "........."
     ".........",
     {"boardRepainted", "extraUsedUp 1", "boardRepainted"}},
};

TEST(TakeRandomFields, TakesUpToFourDrawnDarkFieldsOfTheOpponent) {
  for (const RandomFieldsCase& row : kTakeRandomFieldsCases) {
    checkRandomFields(row, Extra::takeRandomFields, takeRandomFields);
  }
}

// Inverting changes the owner and keeps the shade: 1 and 2 swap, and so do the bright values 5 and
// 6. A field counts once, so in the first case the repeated (2,3) and (4,6) are skipped, and the
// effect ends after the four occupied fields. In the second case (3,2) and (5,5) remain as they
// were because ten fields are done. In the third the block is scored only after the last field,
// (1,1), has been inverted, as the order of events shows.
const RandomFieldsCase kInvertRandomFieldsCases[] = {
    {"empty fields and fields already inverted are drawn again",
     "........."
     "..1......"
     "........."
     ".....2..."
     "........."
     "........."
     "a........"
     "........."
     ".......b.",
     {{1, 1}, {2, 3}, {2, 3}, {5, 5}, {4, 6}, {7, 1}, {4, 6}, {9, 8}},
     "........."
     "..2......"
     "........."
     ".....1..."
     "........."
     "........."
     "b........"
     "........."
     ".......a.",
     {"fieldChanged (2,3) 2", "fieldChanged (4,6) 1", "fieldChanged (7,1) 6",
      "fieldChanged (9,8) 5", "boardRepainted", "extraUsedUp 1", "boardRepainted"}},
    {"of twelve occupied fields ten change owner",
     "121212121"
     "........."
     "ab......."
     "........."
     "....2...."
     "........."
     "........."
     "........."
     ".........",
     {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {3, 1}},
     "212121212"
     "........."
     "bb......."
     "........."
     "....2...."
     "........."
     "........."
     "........."
     ".........",
     {"fieldChanged (1,1) 2", "fieldChanged (1,2) 1", "fieldChanged (1,3) 2",
      "fieldChanged (1,4) 1", "fieldChanged (1,5) 2", "fieldChanged (1,6) 1",
      "fieldChanged (1,7) 2", "fieldChanged (1,8) 1", "fieldChanged (1,9) 2",
      "fieldChanged (3,1) 6", "boardRepainted", "extraUsedUp 1", "boardRepainted"}},
    {"an inverted block of the opponent is the player's square",
     "b........"
     "........."
     "........."
     "........."
     "....22..."
     "....22..."
     "........."
     "........."
     ".........",
     {{5, 5}, {5, 6}, {6, 5}, {6, 6}, {1, 1}},
     "a........"
     "........."
     "........."
     "...1..1.."
     "....aa..."
     "....aa..."
     "...1..1.."
     "........."
     ".........",
     {"fieldChanged (5,5) 1", "fieldChanged (5,6) 1", "fieldChanged (6,5) 1",
      "fieldChanged (6,6) 1", "fieldChanged (1,1) 5", "boardRepainted", "extraUsedUp 1",
      "squareScored 1 (5,5) 4", "boardRepainted"}},
    {"on an empty board nothing is drawn",
     "........."
     "........."
     "........."
     "........."
     "........."
     "........."
     "........."
     "........."
     ".........",
     {},
     "........."
     "........."
     "........."
     "........."
     "........."
     "........."
     "........."
     "........."
     ".........",
     {"boardRepainted", "extraUsedUp 1", "boardRepainted"}},
};

TEST(InvertRandomFields, InvertsUpToTenDistinctDrawnOccupiedFields) {
  for (const RandomFieldsCase& row : kInvertRandomFieldsCases) {
    checkRandomFields(row, Extra::invertRandomFields, invertRandomFields);
  }
}

// Here player 2 inverts a dark block of player 1 and scores it as his own.
TEST(InvertRandomFields, ReachingTheTargetWithTheInvertedFieldsDecidesTheGame) {
  Position position = positionWith(
      "........."
      "........."
      "........."
      "........."
      "....11..."
      "....11..."
      "........."
      "........."
      ".........",
      Extra::invertRandomFields);
  // positionWith sets up player 1 to move, so the turn and the active extra are moved to player 2
  // by hand. His score of 9 makes the one square reach the target 10.
  position.currentPlayer = 2;
  position.activeExtra[2] = Extra::invertRandomFields;
  position.scores[2] = 9;
  ScriptedRandom random;
  random.scriptFields({{5, 5}, {5, 6}, {6, 5}, {6, 6}});
  EventLog log;
  EXPECT_EQ(invertRandomFields(position, random, &log), Outcome::decided);
  // The list ends with gameWon: the second repaint, which follows the scoring when the game goes
  // on, is not logged after a win.
  EXPECT_EQ(describe(log), (std::vector<std::string>{"fieldChanged (5,5) 2", "fieldChanged (5,6) 2",
                                                     "fieldChanged (6,5) 2", "fieldChanged (6,6) 2",
                                                     "boardRepainted", "extraUsedUp 2",
                                                     "squareScored 2 (5,5) 10", "gameWon 2"}));
  EXPECT_EQ(position.scores[2], 10);
}

// One use of an extra in which the player chooses fields: the picks are made in order on the same
// position, and the events of all picks are collected in one log.
struct PickCase {
  const char* name;
  Extra extra;
  int player;
  const char* before;
  std::vector<Field> picks;
  const char* after;
  std::vector<std::string> events;
};

// In the first case (5,5) turns dark, so the block at (4,4) has four dark fields. It is scored,
// the score rises from 3 to 4, and (3,3), (3,6), (6,3) and (6,6) become dark fields of player 1.
// In the second case the first pick leaves (5,5) bright, so only a repaint follows; the second
// completes the square and player 2 goes from 5 to 6. A pick logs its repaint last, after any
// scoring.
const PickCase kPickCases[] = {
    {"extra 1: a bright field turns dark and completes a square",
     Extra::darkenOneField,
     1,
     "........."
     "........."
     "........."
     "...11...."
     "...1a...."
     "........."
     "........."
     "........."
     ".........",
     {{5, 5}},
     "........."
     "........."
     "..1..1..."
     "...aa...."
     "...aa...."
     "..1..1..."
     "........."
     "........."
     ".........",
     {"fieldChanged (5,5) 1", "squareScored 1 (4,4) 4", "boardRepainted"}},
    {"extra 2: the second pick completes the square the first began",
     Extra::darkenTwoFields,
     2,
     "........."
     "........."
     "........."
     "...22...."
     "...bb...."
     "........."
     "........."
     "........."
     ".........",
     {{5, 4}, {5, 5}},
     "........."
     "........."
     "..2..2..."
     "...bb...."
     "...bb...."
     "..2..2..."
     "........."
     "........."
     ".........",
     {"fieldChanged (5,4) 2", "boardRepainted", "fieldChanged (5,5) 2", "squareScored 2 (4,4) 6",
      "boardRepainted"}},
    {"extra 3: a dark field of the opponent becomes the player's",
     Extra::takeOpponentField,
     1,
     "........."
     "........."
     "..2......"
     "........."
     "........."
     "........."
     "........."
     "........."
     ".........",
     {{3, 3}},
     "........."
     "........."
     "..1......"
     "........."
     "........."
     "........."
     "........."
     "........."
     ".........",
     {"fieldChanged (3,3) 1", "boardRepainted"}},
};

TEST(TakePickedField, ThePickedFieldBecomesDarkAndSquaresAreScoredAfterEachPick) {
  for (const PickCase& row : kPickCases) {
    SCOPED_TRACE(row.name);
    const int player = row.player;
    // The extra belongs to the player of the row, who may be player 2, so it is set below and not
    // by positionWith, which would give it to player 1.
    Position position = positionWith(row.before, Extra::none);
    position.currentPlayer = player;
    position.activeExtra[player] = row.extra;
    const int opponentScore = position.scores[opponentOf(player)];
    EventLog log;
    for (const Field field : row.picks) {
      // takePickedField is called only with a field that holds the pickable value. The check runs
      // before each pick, so the second is tested against the board the first one left.
      ASSERT_EQ(position.board[field], pickableValue(position));
      EXPECT_EQ(takePickedField(position, field, &log), Outcome::goesOn);
    }
    EXPECT_EQ(pictureOf(position.board), normalizedPicture(row.after));
    EXPECT_EQ(describe(log), row.events);
    EXPECT_EQ(position.scores[opponentOf(player)], opponentScore);
    // The caller spends the extra when the picks are over.
    EXPECT_EQ(position.activeExtra[player], row.extra);
  }
}

TEST(PickableValue, IsTheOwnBrightFieldForExtrasOneAndTwoAndTheOpponentsDarkForThree) {
  Position position;
  for (const int player : {1, 2}) {
    // The answer depends on whose turn it is and on that player's active extra, so both are set
    // before each question.
    position.currentPlayer = player;
    for (const Extra extra : {Extra::darkenOneField, Extra::darkenTwoFields}) {
      position.activeExtra[player] = extra;
      EXPECT_EQ(pickableValue(position), brightField(player));
    }
    position.activeExtra[player] = Extra::takeOpponentField;
    EXPECT_EQ(pickableValue(position), darkField(opponentOf(player)));
  }
}

// Holds one bright block of player 1 at (2,4), one of player 2 at (5,2), and at (5,7) a block of
// player 1 with the dark field (6,8), which spoils it.
const char* const kBrightBlocks =
    "........."
    "...aa...2"
    "...aa...."
    "........."
    ".bb...aa."
    ".bb...a1."
    "........."
    "........."
    ".........";

TEST(IsBrightBlock, HoldsForFourBrightFieldsOfThePlayerOnly) {
  Position position = positionWith(kBrightBlocks, Extra::darkenSquare);
  EXPECT_TRUE(isBrightBlock(position, {2, 4}));
  // A block is named by its upper left field. The one at (2,3) covers columns 3 and 4, and its
  // left half is empty.
  EXPECT_FALSE(isBrightBlock(position, {2, 3}));
  EXPECT_FALSE(isBrightBlock(position, {5, 2}));  // the opponent's
  EXPECT_FALSE(isBrightBlock(position, {5, 7}));  // one field dark
  // The board is unchanged; only the turn makes the block at (5,2) count now.
  position.currentPlayer = 2;
  EXPECT_TRUE(isBrightBlock(position, {5, 2}));
}

TEST(DarkenBrightSquare, TheBlockTurnsDarkAndScoresAgainWithItsCorners) {
  Position position = positionWith(kBrightBlocks, Extra::darkenSquare);
  EventLog log;
  // The four fields turn dark first and then form a square like any other, which makes them bright
  // again. On the board only the corners (1,3), (1,6), (4,3) and (4,6) are new, so the dark state
  // in between can be seen only in the four fieldChanged events, and the score rises from 3 to 4.
  EXPECT_EQ(darkenBrightSquare(position, {2, 4}, &log), Outcome::goesOn);
  EXPECT_EQ(pictureOf(position.board), normalizedPicture("..1..1..."
                                                         "...aa...2"
                                                         "...aa...."
                                                         "..1..1..."
                                                         ".bb...aa."
                                                         ".bb...a1."
                                                         "........."
                                                         "........."
                                                         "........."));
  EXPECT_EQ(describe(log), (std::vector<std::string>{"fieldChanged (2,4) 1", "fieldChanged (2,5) 1",
                                                     "fieldChanged (3,4) 1", "fieldChanged (3,5) 1",
                                                     "boardRepainted", "extraUsedUp 1",
                                                     "squareScored 1 (2,4) 4", "boardRepainted"}));
  EXPECT_EQ(position.activeExtra[1], Extra::none);
}

TEST(ActivateExtra, TheHeldExtraBecomesActiveAndTheSlotEmpty) {
  Position position;
  position.currentPlayer = 2;
  // The opponent holds an extra as well, to prove that activating touches only the slots of the
  // player to move.
  position.heldExtra[1] = Extra::twoMoves;
  position.heldExtra[2] = Extra::takeRandomFields;
  EventLog log;
  activateExtra(position, &log);
  EXPECT_EQ(position.activeExtra[2], Extra::takeRandomFields);
  EXPECT_EQ(position.heldExtra[2], Extra::none);
  EXPECT_EQ(position.heldExtra[1], Extra::twoMoves);
  EXPECT_EQ(position.activeExtra[1], Extra::none);
  useUpExtra(position, &log);
  EXPECT_EQ(position.activeExtra[2], Extra::none);
  // The first number in an event is the player, the second the number of the extra;
  // takeRandomFields is 5.
  EXPECT_EQ(describe(log), (std::vector<std::string>{"extraActivated 2 5", "extraUsedUp 2"}));
}

}  // namespace
}  // namespace karomatik
