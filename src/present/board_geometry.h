// Where the board's fields stand on the 80x25 screen, both ways: for the painter, the page's
// taps and the tests. Field (r, c) shows on row 2r + 3, columns 4c to 4c + 2; the frame lines
// run on the even rows and on the columns 4c + 3 between.
#pragma once

#include <optional>

#include "rules/field.h"

namespace karomatik {

// Screen row and first screen column of `field`.
[[nodiscard]] constexpr int fieldScreenRow(Field field) {
  return 2 * field.row + 3;
}
[[nodiscard]] constexpr int fieldScreenCol(Field field) {
  return 4 * field.col;
}

// The field shown at screen cell `row`, `col` (1-based), where a cell of the frame line above
// a field or to its left counts as that field; nothing off the board.
[[nodiscard]] constexpr std::optional<Field> fieldAtScreenCell(int row, int col) {
  const Field first{1, 1};
  const Field last{kBoardSize, kBoardSize};
  if (row < fieldScreenRow(first) - 1 || row > fieldScreenRow(last) ||
      col < fieldScreenCol(first) - 1 || col > fieldScreenCol(last) + 2) {
    return std::nullopt;
  }
  return Field{(row - 2) / 2, (col + 1) / 4};
}

}  // namespace karomatik
