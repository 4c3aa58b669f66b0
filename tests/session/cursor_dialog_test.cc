/*
 * Runs the cursor dialog on scripted keys and checks where the cursor ends, whether a field was
 * chosen and what the screen then shows. ChoiceFixture paints the board, startAt places the cursor
 * in the game state, and chooseField runs the dialog until Enter, Esc or the end of the script.
 * The expected picture is made from the board itself plus one highlight, so a field left in the
 * wrong colour fails the test. StepCursor checks the bare movement without a dialog.
 */
#include "session/cursor_dialog.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "present/board_paint.h"
#include "support/board_builder.h"
#include "support/game_fixture.h"

namespace karomatik {
namespace {

using testing::GameFixture;
using testing::pictureOf;
using testing::pictureOnScreen;
using testing::withHighlight;

// Holds dark and bright fields of both players as well as empty ones, many of them along the edges
// where the cursor wraps.
constexpr std::string_view kMixedBoard = R"(
    12a.b.21a
    2.......1
    a.......b
    .........
    ....1....
    .........
    b.......a
    1.......2
    a21.b.12b)";

// The screen picture of `game`'s board with the cursor highlight on `field`.
struct ChoiceFixture : GameFixture {
  // The whole board is painted first, so the picture comparisons also cover fields the cursor
  // never visits.
  ChoiceFixture() : GameFixture(10, kMixedBoard) {
    repaintBoard(console, ScreenStyle{}, state().board);
  }
  void startAt(Field field) {
    state().cursorRow = field.row;
    state().cursorCol = field.col;
  }
  // Runs the field cursor; true when Enter chose.
  bool chooseField() {
    // The question allows the whole playing area, so Enter also chooses a field that is taken,
    // such as (2, 9).
    return run(
        chooseWithCursor(game, kFieldCursor, Question{QuestionKind::claim, 1, kPlayingArea}));
  }
};

TEST(ChooseField, CursorKeysStepAndWrapWithinTheRowOrColumn) {
  const struct {
    const char* name;
    Field start;
    std::string_view key;
    Field end;
  } rows[] = {
      {"left in the middle", {5, 5}, keys::kLeft, {5, 4}},
      {"left from column 1", {3, 1}, keys::kLeft, {3, 9}},
      {"right from column 9", {7, 9}, keys::kRight, {7, 1}},
      {"up from row 1", {1, 6}, keys::kUp, {9, 6}},
      {"down from row 9", {9, 2}, keys::kDown, {1, 2}},
      {"down in the middle", {4, 8}, keys::kDown, {5, 8}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ChoiceFixture f;
    f.startAt(row.start);
    f.console.pressKeys({row.key, keys::kEnter});
    EXPECT_TRUE(f.chooseField());
    EXPECT_EQ(cursorField(f.state()), row.end);
    EXPECT_EQ(pictureOnScreen(f.screen()), withHighlight(pictureOf(f.game.state.board), row.end));
    EXPECT_EQ(f.console.keysLeft(), 0u);
  }
}

TEST(ChooseField, EnterAtOnceChoosesTheStartField) {
  ChoiceFixture f;
  f.startAt({2, 9});
  f.console.pressKeys({keys::kEnter});
  EXPECT_TRUE(f.chooseField());
  EXPECT_EQ(cursorField(f.state()), (Field{2, 9}));
  EXPECT_EQ(pictureOnScreen(f.screen()), withHighlight(pictureOf(f.game.state.board), {2, 9}));
}

// Esc differs from Enter only in the result: the step up to (7, 8) is not undone and the highlight
// stays.
TEST(ChooseField, EscEndsTheChoiceWhereTheCursorStandsStillHighlighted) {
  ChoiceFixture f;
  f.startAt({8, 8});
  f.console.pressKeys({keys::kUp, keys::kEsc});
  EXPECT_FALSE(f.chooseField());
  EXPECT_EQ(cursorField(f.state()), (Field{7, 8}));
  EXPECT_EQ(pictureOnScreen(f.screen()), withHighlight(pictureOf(f.game.state.board), {7, 8}));
}

TEST(ChooseField, OtherKeysChangeNeitherCursorNorScreen) {
  ChoiceFixture f;
  f.startAt({5, 5});
  // "K" and "M" are the scan codes of left and right, but only as extended keys.
  f.console.pressKeys({"a", "K", "M", "7", " ", {"\0;", 2}, {"\0G", 2}, {"\xe0", 1}});
  // None of these keys ends the dialog, so it keeps reading until the script runs out, and the
  // exception shows that none counted as Enter or Esc.
  EXPECT_THROW((void)f.chooseField(), testing::KeyScriptExhausted);
  EXPECT_EQ(cursorField(f.state()), (Field{5, 5}));
  EXPECT_EQ(pictureOnScreen(f.screen()), withHighlight(pictureOf(f.game.state.board), {5, 5}));
  EXPECT_TRUE(f.console.tones().empty());
}

// The way from (1, 1) to (1, 5) and back crosses 1, 2, a, an empty field and b, so each kind of
// field must get its own colour back when the cursor leaves it.
TEST(ChooseField, ARoundTripLeavesEveryPassedFieldInItsOwnColour) {
  ChoiceFixture f;
  f.startAt({1, 1});
  f.console.pressKeys({keys::kRight, keys::kRight, keys::kRight, keys::kRight, keys::kLeft,
                       keys::kLeft, keys::kLeft, keys::kLeft, keys::kEnter});
  EXPECT_TRUE(f.chooseField());
  EXPECT_EQ(cursorField(f.state()), (Field{1, 1}));
  EXPECT_EQ(pictureOnScreen(f.screen()), withHighlight(pictureOf(f.game.state.board), {1, 1}));
}

TEST(StepCursor, WrapsWithinTheGivenLastIndex) {
  const struct {
    Field start;
    CursorKey key;
    // The last index decides where a step wraps: moving right from column 8 gives column 1 when it
    // is 8, but column 9 when it is 9. Enter moves nothing.
    int last;
    Field end;
  } rows[] = {
      {{4, 1}, CursorKey::left, 8, {4, 8}},  {{4, 8}, CursorKey::right, 8, {4, 1}},
      {{1, 3}, CursorKey::up, 8, {8, 3}},    {{8, 3}, CursorKey::down, 8, {1, 3}},
      {{8, 8}, CursorKey::right, 9, {8, 9}}, {{6, 6}, CursorKey::enter, 9, {6, 6}},
  };
  for (const auto& row : rows) {
    GameState state;
    state.cursorRow = row.start.row;
    state.cursorCol = row.start.col;
    stepCursor(state, row.key, row.last);
    EXPECT_EQ(cursorField(state), row.end) << row.start.row << "," << row.start.col;
  }
}

}  // namespace
}  // namespace karomatik
