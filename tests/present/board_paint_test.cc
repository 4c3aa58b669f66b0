#include "present/board_paint.h"

#include <gtest/gtest.h>

#include <string_view>

#include "support/board_builder.h"
#include "support/fake_console.h"

namespace karomatik {
namespace {

using testing::boardFromPicture;
using testing::FakeConsole;
using testing::pictureOf;
using testing::pictureOnScreen;

TEST(FieldColor, EveryCellValueHasItsColour) {
  const struct {
    int value;
    int color;
  } rows[] = {{kEmpty, 1},
              {darkField(1), 2},
              {darkField(2), 4},
              {brightField(1), 10},
              {brightField(2), 12}};
  for (const auto& row : rows) EXPECT_EQ(fieldColor(row.value), row.color) << row.value;
}

// Fields of every value, at corners and edges.
constexpr std::string_view kMixedBoard = R"(
    12ab.....
    .........
    ....2....
    .........
    b........
    .........
    .......a.
    .........
    ........2)";

TEST(RepaintBoard, DrawsEachFieldInItsColourAndNothingBesideTheFields) {
  FakeConsole console;
  console.setColor(7, 1);
  console.clearScreen();
  const Board board = boardFromPicture(kMixedBoard);
  repaintBoard(console, ScreenStyle{}, board);

  const TextScreen& screen = console.screen();
  EXPECT_EQ(pictureOnScreen(screen), pictureOf(board));
  int blocks = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell& cell = screen.cell(row, col);
      EXPECT_EQ(cell.bg, 1) << row << "," << col;
      const bool onField =
          row >= 5 && row <= 21 && row % 2 == 1 && col >= 4 && col <= 38 && col % 4 != 3;
      if (onField) {
        EXPECT_EQ(cell.code, 219) << row << "," << col;
        ++blocks;
      } else {
        EXPECT_EQ(cell.code, ' ') << row << "," << col;
      }
    }
  }
  EXPECT_EQ(blocks, 81 * 3);
  // An empty field is a blue block, not a black one.
  EXPECT_EQ(screen.cell(fieldScreenRow({1, 5}), fieldScreenCol({1, 5})).fg, 1);
  EXPECT_EQ(screen.foreground(), 4);  // the colour of the field at row 9, column 9
  EXPECT_EQ(screen.scrollCount(), 0);
}

// A repaint over a board already on screen must end exactly as painting all 81 fields does,
// whatever was drawn over the fields in between: a cursor highlight, a changed value, a field
// in the right colour on another background.
TEST(RepaintBoard, OverAnEarlierPaintEndsAsPaintingEveryField) {
  FakeConsole repainted;
  FakeConsole reference;
  Board board = boardFromPicture(R"(
      12ab.....
      .........
      ....2....
      .........
      b........
      .........
      .......a.
      .........
      ........2)");
  const Board painted = board;
  board.set({1, 1}, brightField(1));
  board.set({8, 1}, brightField(2));
  for (FakeConsole* console : {&repainted, &reference}) {
    console->setColor(7, 1);
    console->clearScreen();
    forEachField([&](Field field) { paintField(*console, ScreenStyle{}, painted, field); });
    paintFieldInColor(*console, {4, 4}, kHighlightColor);
    console->setColor(7, 0);
    paintField(*console, ScreenStyle{}, board, {6, 6});
    console->setColor(11, 1);
    console->moveCursor(2, 50);
  }
  repaintBoard(repainted, ScreenStyle{}, board);
  forEachField([&](Field field) { paintField(reference, ScreenStyle{}, board, field); });

  const TextScreen& screen = repainted.screen();
  const TextScreen& expected = reference.screen();
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      ASSERT_EQ(screen.cell(row, col), expected.cell(row, col)) << row << "," << col;
    }
  }
  EXPECT_EQ(screen.cell(fieldScreenRow({6, 6}), fieldScreenCol({6, 6})).bg, 1);
  EXPECT_EQ(screen.foreground(), expected.foreground());
  EXPECT_EQ(screen.background(), expected.background());
  EXPECT_EQ(screen.cursorRow(), expected.cursorRow());
  EXPECT_EQ(screen.cursorCol(), expected.cursorCol());
}

TEST(PaintField, LeavesTheCursorAtTheStartOfTheRowBelowAndTheBackgroundAlone) {
  FakeConsole console;
  console.setColor(7, 1);
  Board board;
  board.set({9, 9}, brightField(2));
  paintField(console, ScreenStyle{}, board, {9, 9});
  const TextScreen& screen = console.screen();
  EXPECT_EQ(screen.textAt(21, 36, 3), "███");
  EXPECT_EQ(screen.cell(21, 38).fg, 12);
  EXPECT_EQ(screen.cell(21, 38).bg, 1);
  EXPECT_EQ(screen.cell(21, 39).code, ' ');
  EXPECT_EQ(screen.cursorRow(), 22);
  EXPECT_EQ(screen.cursorCol(), 1);
}

// With patterns player 2's dark and bright fields are drawn in the dark shade, in the same
// colours; player 1's fields, the empty ones and the cursor stay full blocks. A repaint over
// the board as the plain style drew it must change exactly his fields.
TEST(RepaintBoard, WithPatternsShadesPlayer2sFieldsOnly) {
  const ScreenStyle patterns{true};
  FakeConsole console;
  console.setColor(7, 1);
  console.clearScreen();
  const Board board = boardFromPicture(kMixedBoard);
  repaintBoard(console, ScreenStyle{}, board);
  repaintBoard(console, patterns, board);

  const TextScreen& screen = console.screen();
  EXPECT_EQ(pictureOnScreen(screen, patterns), pictureOf(board));
  const struct {
    Field field;
    const char* blocks;
    int color;
  } rows[] = {{{1, 1}, "███", 2},  {{1, 2}, "▓▓▓", 4}, {{1, 3}, "███", 10},
              {{1, 4}, "▓▓▓", 12}, {{1, 5}, "███", 1}, {{9, 9}, "▓▓▓", 4}};
  for (const auto& row : rows) {
    const int r = fieldScreenRow(row.field);
    const int c = fieldScreenCol(row.field);
    EXPECT_EQ(screen.textAt(r, c, 3), row.blocks) << row.field.row << "," << row.field.col;
    EXPECT_EQ(screen.cell(r, c + 2).fg, row.color);
    EXPECT_EQ(screen.cell(r, c + 2).bg, 1);
  }

  // The cursor over his field is the full yellow block, and leaving it brings the shade back.
  paintFieldInColor(console, {1, 2}, kHighlightColor);
  EXPECT_EQ(screen.textAt(5, 8, 3), "███");
  paintField(console, patterns, board, {1, 2});
  EXPECT_EQ(screen.textAt(5, 8, 3), "▓▓▓");
  EXPECT_EQ(screen.scrollCount(), 0);
}
}  // namespace
}  // namespace karomatik
