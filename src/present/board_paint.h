// Drawing the fields of the board: every field is three full blocks whose foreground colour
// tells its value; field (r, c) sits at screen row 2r + 3, columns 4c to 4c + 2.
#pragma once

#include "console/console.h"
#include "rules/board.h"

namespace karomatik {

// Colour of the yellow cursor highlight, whatever the field under it holds.
inline constexpr int kHighlightColor = 14;

// Colour that shows cell value `value`: blue (1) for an empty field, otherwise twice the value
// (2 green, 4 red, 10 light green, 12 light red).
[[nodiscard]] constexpr int fieldColor(int value) {
  return value == kEmpty ? 1 : 2 * value;
}

// Screen row and first screen column of `field`.
[[nodiscard]] constexpr int fieldScreenRow(Field field) {
  return 2 * field.row + 3;
}
[[nodiscard]] constexpr int fieldScreenCol(Field field) {
  return 4 * field.col;
}

// Draws `field` as "███" in foreground `color` and ends the line; the background stays.
// Used for the cursor highlights and for a freshly claimed field.
void paintFieldInColor(Console& console, Field field, int color);

// Draws `field` in the colour of its cell value on `board`.
void paintField(Console& console, const Board& board, Field field);

// Draws all 81 fields row by row from the top left; the foreground colour in force afterwards
// is that of the field at row 9, column 9.
void repaintBoard(Console& console, const Board& board);

// The 2x2 block at `topLeft` in the yellow highlight, or in its fields' own colours again.
void highlightBlock(Console& console, Field topLeft);
void paintBlock(Console& console, const Board& board, Field topLeft);

}  // namespace karomatik
