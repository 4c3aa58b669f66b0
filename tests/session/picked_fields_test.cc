/*
 * Plays the picks of an active extra on small drawn boards with scripted keys, then checks board,
 * scores, beeps and the two text rows of the selection. PickedFixture puts player, extra and
 * cursor straight into the state and paints the board. A test then queues its keys and calls pick,
 * which runs the game from the active extra's step up to the move, or to a win; the keys must be
 * queued first because that run reads them. In the drawings 1 and 2 are the players' dark fields,
 * a and b their bright ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "present/board_paint.h"
#include "support/board_builder.h"
#include "support/game_fixture.h"
#include "support/game_texts.h"

namespace karomatik {
namespace {

using testing::beepCount;
using testing::GameFixture;
using testing::normalizedPicture;
using testing::pictureOf;
using testing::pictureOnScreen;

using testing::kSelectionHelp;

// Player 1's bright field at (1, 1), and one at (2, 3) that completes a block of dark fields.
constexpr std::string_view kBoard = R"(
    a.11.b...
    ..a1.....
    .........
    ....2....
    .........
    .........
    .........
    .........
    .........)";

constexpr Extra kOne = Extra::darkenOneField;
constexpr Extra kTwo = Extra::darkenTwoFields;
constexpr Extra kOpponents = Extra::takeOpponentField;

// Starts with the cursor on (1, 1), so the arrow keys of a test count from there unless it moves
// the cursor itself.
struct PickedFixture : GameFixture {
  explicit PickedFixture(int player, Extra extra, int target = 10,
                         std::string_view picture = kBoard)
      : GameFixture(target, picture) {
    state().currentPlayer = player;
    state().activeExtra[player] = extra;
    state().cursorRow = 1;
    state().cursorCol = 1;
    repaintBoard(console, ScreenStyle{}, state().board);
    // Rows 23 and 25 are kept as they look before the selection writes its prompt and help there;
    // expectSelectionClosed compares with these copies.
    row23 = screen().rowText(23);
    row25 = screen().rowText(25);
  }
  void expectSelectionClosed() const {
    EXPECT_EQ(screen().rowText(23), row23);
    EXPECT_EQ(screen().rowText(25), row25);
  }
  // The picks of the active extra (`count` of them at most), up to the move.
  Outcome pick(int count) {
    // The count does not steer the game. It only checks that the test's expectation fits the
    // extra: 2 for kTwo, 1 for the others.
    EXPECT_EQ(count, state().activeExtra[state().currentPlayer] == kTwo ? 2 : 1);
    return testing::playFrom(game, console, TurnStep::activeExtra, testing::atTheMove);
  }
  std::string row23;
  std::string row25;
};

TEST(DarkenBrightFields, OneFieldTurnsDarkAndTheExtraIsUsedUp) {
  PickedFixture f(1, kOne);
  f.console.pressKeys({keys::kEnter});
  EXPECT_EQ(f.pick(1), Outcome::goesOn);
  const std::string after = normalizedPicture(R"(
    1.11.b...
    ..a1.....
    .........
    ....2....
    .........
    .........
    .........
    .........
    .........)");
  EXPECT_EQ(pictureOf(f.game.state.board), after);
  EXPECT_EQ(pictureOnScreen(f.screen()), after) << "repainted, highlight gone";
  EXPECT_EQ(f.state().scores[1], 0);
  EXPECT_EQ(f.state().activeExtra[1], Extra::none);
  f.expectSelectionClosed();
}

TEST(DarkenBrightFields, ADarkenedFieldThatCompletesABlockScoresAtOnce) {
  PickedFixture f(1, kOne);
  // Down and two Rights lead from (1, 1) to the bright field (2, 3). Once dark, it completes the
  // block with (1, 3), (1, 4) and (2, 4).
  f.console.pressKeys({keys::kDown, keys::kRight, keys::kRight, keys::kEnter});
  EXPECT_EQ(f.pick(1), Outcome::goesOn);
  // The completed block turns bright. Of its four diagonal neighbours only the two in row 3 are
  // captured, because the other two would lie in row 0, off the board.
  EXPECT_EQ(pictureOf(f.game.state.board), normalizedPicture(R"(
    a.aa.b...
    ..aa.....
    .1..1....
    ....2....
    .........
    .........
    .........
    .........
    .........)"))
      << "the square's corners (3, 2) and (3, 5) are captured";
  EXPECT_EQ(f.state().scores[1], 1);
  EXPECT_EQ(f.screen().textAt(5, 54, 3), "  1");
}

TEST(DarkenBrightFields, RefusedFieldsBeepAndEscLeavesTheBoardButUsesTheExtraUp) {
  PickedFixture f(2, kTwo);
  // Player 2 tries his own dark field (4, 5), player 1's bright field (1, 1), player 1's dark
  // field (1, 3) and the empty field (1, 2).
  f.console.pressKeys({keys::kDown,  keys::kDown,  keys::kDown,  keys::kRight, keys::kRight,
                       keys::kRight, keys::kRight, keys::kEnter, keys::kUp,    keys::kUp,
                       keys::kUp,    keys::kLeft,  keys::kLeft,  keys::kLeft,  keys::kLeft,
                       keys::kEnter, keys::kRight, keys::kRight, keys::kEnter, keys::kLeft,
                       keys::kEnter, keys::kEsc});
  const Board before = f.game.state.board;
  EXPECT_EQ(f.pick(2), Outcome::goesOn);
  // One beep for each refused Enter. A refusal does not use up a pick, and the single Esc gives up
  // both picks of kTwo, as the empty key script below confirms.
  EXPECT_EQ(beepCount(f.console), 4);
  EXPECT_EQ(pictureOf(f.game.state.board), pictureOf(before));
  EXPECT_EQ(f.state().activeExtra[2], Extra::none);
  EXPECT_EQ(f.console.keysLeft(), 0u);
  f.expectSelectionClosed();
}

TEST(DarkenBrightFields, SecondPickStartsWhereTheFirstEndedAndRefusesTheDarkenedField) {
  PickedFixture f(2, kTwo);
  f.state().cursorRow = 1;
  f.state().cursorCol = 6;
  // First pick: (1, 6). Enter again on it: now dark, so a beep. Then Esc.
  f.console.pressKeys({keys::kEnter, keys::kEnter, keys::kEsc});
  EXPECT_EQ(f.pick(2), Outcome::goesOn);
  // The inner parentheses are needed: without them the preprocessor would split the macro's
  // arguments at the comma in Field{1, 6}.
  EXPECT_EQ((f.game.state.board[Field{1, 6}]), darkField(2));
  EXPECT_EQ(beepCount(f.console), 1);
  EXPECT_EQ(f.state().activeExtra[2], Extra::none);
  f.expectSelectionClosed();
}

TEST(DarkenBrightFields, TwoPicksEachScoredAtOnce) {
  PickedFixture f(1, kTwo);
  // (1, 1) first, then (2, 3), which completes the block at (1, 3).
  f.console.pressKeys({keys::kEnter, keys::kDown, keys::kRight, keys::kRight, keys::kEnter});
  EXPECT_EQ(f.pick(2), Outcome::goesOn);
  EXPECT_EQ((f.game.state.board[Field{1, 1}]), darkField(1));
  // The second pick is bright again, not dark: darkening it completed the block, and scoring
  // brightened all four fields. The first pick, outside the block, stays dark.
  EXPECT_EQ((f.game.state.board[Field{2, 3}]), brightField(1));
  EXPECT_EQ(f.state().scores[1], 1);
  EXPECT_EQ(f.state().activeExtra[1], Extra::none);
  EXPECT_EQ(f.console.keysLeft(), 0u);
}

TEST(RecolourOpponentField, TakesADarkFieldOfTheOpponent) {
  PickedFixture f(2, kOpponents);
  // Two Rights lead from (1, 1) to player 1's dark field (1, 3).
  f.console.pressKeys({keys::kRight, keys::kRight, keys::kEnter});
  EXPECT_EQ(f.pick(1), Outcome::goesOn);
  EXPECT_EQ((f.game.state.board[Field{1, 3}]), darkField(2));
  EXPECT_EQ(f.screen().cell(5, 12).fg, 4) << "shown red after the repaint";
  EXPECT_EQ(f.state().scores[1], 0);
  EXPECT_EQ(f.state().activeExtra[2], Extra::none);
  EXPECT_EQ(beepCount(f.console), 0);
  f.expectSelectionClosed();
}

TEST(RecolourOpponentField, BrightFieldsOfTheOpponentCannotBeTakenAndEscUsesTheExtraUp) {
  // The cursor wraps at the edge: four Lefts from (1, 1) pass columns 9, 8 and 7 and stop on 6,
  // and three more reach column 3.
  PickedFixture f(1, kOpponents);
  // (1, 6) is player 2's bright field, (1, 3) player 1's own dark field.
  f.console.pressKeys({keys::kLeft, keys::kLeft, keys::kLeft, keys::kLeft, keys::kEnter,
                       keys::kLeft, keys::kLeft, keys::kLeft, keys::kEnter, keys::kEsc});
  const Board before = f.game.state.board;
  EXPECT_EQ(f.pick(1), Outcome::goesOn);
  EXPECT_EQ(beepCount(f.console), 2);
  EXPECT_EQ(pictureOf(f.game.state.board), pictureOf(before));
  EXPECT_EQ(f.state().activeExtra[1], Extra::none);
  f.expectSelectionClosed();
}

TEST(RecolourOpponentField, ATakenFieldThatWinsEndsTheGameWithTheSelectionTextsStanding) {
  // Player 2's field (3, 4) is the one missing from player 1's block (2, 3), (2, 4), (3, 3). With
  // a target of 1, taking it wins at once.
  PickedFixture f(1, kOpponents, 1, R"(
    .........
    ..11.....
    ..12.....
    .........
    .........
    .........
    .........
    .........
    .........)");
  f.state().cursorRow = 3;
  f.state().cursorCol = 4;
  f.console.pressKeys({keys::kEnter});
  EXPECT_EQ(f.pick(1), Outcome::decided);
  EXPECT_EQ(f.state().scores[1], 1);
  EXPECT_EQ(f.state().activeExtra[1], kOpponents) << "nothing after the winning square runs";
  // The win ends the run before the selection is closed, so rows 23 and 25 are checked for its
  // texts here instead of with expectSelectionClosed.
  EXPECT_EQ(f.screen().textAt(23, 2, 40), testing::kSelectionPrompt);
  EXPECT_EQ(f.screen().textAt(25, 1, 47), kSelectionHelp);
  EXPECT_EQ(f.screen().textAt(5, 55, 6), "Sieger");
}

}  // namespace
}  // namespace karomatik
