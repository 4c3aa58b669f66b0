#include "support/board_builder.h"

#include <cstdint>

#include "present/board_paint.h"

namespace karomatik::testing {
namespace {

// The cell value whose colour is `color`, or -1 for none; the cursor's yellow counts as empty,
// drawn in full blocks like it.
int valueOfColor(int color) {
  for (const int value : {kEmpty, darkField(1), darkField(2), brightField(1), brightField(2)}) {
    if (fieldColor(value) == color) return value;
  }
  return color == kHighlightColor ? kEmpty : -1;
}

char symbolOfColor(int color) {
  switch (color) {
    case 1:
      return '.';
    case 2:
      return '1';
    case 4:
      return '2';
    case 10:
      return 'a';
    case 12:
      return 'b';
    case kHighlightColor:
      return 'y';
    default:
      return '?';
  }
}

}  // namespace

std::string withHighlight(std::string picture, Field field) {
  // Each line of the picture is nine symbols and its line end.
  picture[static_cast<std::size_t>((field.row - 1) * (kBoardSize + 1) + field.col - 1)] = 'y';
  return picture;
}

std::string pictureOnScreen(const TextScreen& screen, const ScreenStyle& style) {
  std::string picture;
  forEachField([&](Field field) {
    const int row = fieldScreenRow(field);
    const int col = fieldScreenCol(field);
    char symbol = '?';
    const Cell& first = screen.cell(row, col);
    bool same = true;
    for (int i = 1; i < 3; ++i) same = same && screen.cell(row, col + i) == first;
    if (same && first.code == ' ') symbol = '.';
    const int value = valueOfColor(first.fg);
    if (same && value >= 0 && first.code == fieldCode(style, value))
      symbol = symbolOfColor(first.fg);
    picture += symbol;
    if (field.col == kBoardSize) picture += '\n';
  });
  return picture;
}

}  // namespace karomatik::testing
