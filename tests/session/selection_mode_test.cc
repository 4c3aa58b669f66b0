/*
 * Drives the picking of one field with queued keys and checks both the screen and the game state
 * afterwards. The first test only swaps the prompt and help lines in and out. The other two queue
 * their keys on the console and then run `pickField` until it accepts a field or Esc ends it, with
 * a question that carries the set of fields it may accept.
 */
#include "present/selection_mode.h"

#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "present/board_paint.h"
#include "session/cursor_dialog.h"
#include "support/board_builder.h"
#include "support/game_fixture.h"
#include "support/game_texts.h"

namespace karomatik {
namespace {

using testing::beepCount;
using testing::GameFixture;
using testing::pictureOf;
using testing::pictureOnScreen;

using testing::kSelectionHelp;
using testing::kSelectionPrompt;

// Digits are dark fields and letters bright ones: 1 and a belong to player 1, 2 and b to player 2.
// Row 1 puts one of each side by side, so a few steps reach every kind.
constexpr std::string_view kBoard = R"(
    1a2b.....
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    ........a)";

// Paints the board, since the tests compare it with the screen, and starts the cursor on (1, 1),
// from where their arrow keys are counted.
struct SelectionFixture : GameFixture {
  SelectionFixture() : GameFixture(10, kBoard) {
    repaintBoard(console, ScreenStyle{}, state().board);
    state().cursorRow = 1;
    state().cursorCol = 1;
  }
};

TEST(SelectionMode, OpenShowsPromptAndHelpLineAndCloseRestoresBoth) {
  SelectionFixture f;
  // Read before opening, so that closing is measured against what stood there.
  const std::string row23 = f.screen().rowText(23);
  const std::string row25 = f.screen().rowText(25);
  openSelectionMode(f.console);
  EXPECT_EQ(f.screen().textAt(23, 2, 40), kSelectionPrompt);
  EXPECT_EQ(f.screen().textAt(23, 1, 1), " ");
  for (int col = 2; col <= 41; ++col) EXPECT_EQ(f.screen().cell(23, col).fg, 3) << col;
  EXPECT_EQ(f.screen().textAt(25, 1, 47), kSelectionHelp);
  EXPECT_EQ(f.screen().textAt(25, 48, 8), std::string(8, ' ')) << "the old line's padding";
  for (int col = 1; col <= 47; ++col) EXPECT_EQ(f.screen().cell(25, col).fg, 7) << col;

  closeSelectionMode(f.console);
  EXPECT_EQ(f.screen().rowText(23), row23);
  EXPECT_EQ(f.screen().rowText(25), row25);
  EXPECT_EQ(f.screen().scrollCount(), 0);
}

TEST(SelectionMode, PickRefusesOtherFieldsWithABeepUntilTheRequiredOne) {
  SelectionFixture f;
  // Enter on a dark field, a bright field of player 2, a dark field of player 2 and an empty
  // field, then on the bright field of player 1 next to the start.
  f.console.pressKeys({keys::kEnter, keys::kRight, keys::kRight, keys::kRight, keys::kEnter,
                       keys::kLeft, keys::kEnter, keys::kRight, keys::kRight, keys::kEnter,
                       keys::kLeft, keys::kLeft, keys::kLeft, keys::kEnter});
  EXPECT_TRUE(
      f.run(pickField(f.game, Question{QuestionKind::pick, 1,
                                       f.state().board.fieldsHolding(brightField(1)), 1, 1})));
  EXPECT_EQ(beepCount(f.console), 4);
  EXPECT_EQ(cursorField(f.state()), (Field{1, 2}));
  EXPECT_EQ(f.console.keysLeft(), 0u);
  // The picture runs row by row, so index 1 is (1, 2), the field picked; the board itself does not
  // hold the highlight.
  std::string shown = pictureOf(f.game.state.board);
  shown[1] = 'y';
  EXPECT_EQ(pictureOnScreen(f.screen()), shown) << "the picked field stays highlighted";
}

TEST(SelectionMode, EscEndsThePick) {
  SelectionFixture f;
  const Board before = f.game.state.board;
  f.console.pressKeys({keys::kUp, keys::kEnter, keys::kEsc});  // (9, 1) is empty: a beep first
  EXPECT_FALSE(f.run(pickField(
      f.game, Question{QuestionKind::pick, 1, f.state().board.fieldsHolding(darkField(2)), 1, 1})));
  EXPECT_EQ(beepCount(f.console), 1);
  EXPECT_EQ(cursorField(f.state()), (Field{9, 1}));
  EXPECT_EQ(pictureOf(f.game.state.board), pictureOf(before));
  EXPECT_EQ(f.screen().cell(21, 4).fg, kHighlightColor) << "the highlight stays where it was";
}

}  // namespace
}  // namespace karomatik
