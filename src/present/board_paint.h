// Drawing the fields of the board: every field is three blocks whose foreground colour tells
// its value (and, with patterns, whose shade tells player 2's fields apart); field (r, c) sits
// at screen row 2r + 3, columns 4c to 4c + 2.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "present/board_geometry.h"
#include "present/screen_style.h"
#include "rules/board.h"

namespace karomatik {

// Colour of the yellow cursor highlight, whatever the field under it holds.
inline constexpr int kHighlightColor = 14;

// Code page 437 codes of the blocks a field is drawn with: full, or player 2's dark shade.
inline constexpr std::uint8_t kFullBlockCode = 0xDB;
inline constexpr std::uint8_t kDarkShadeCode = 0xB2;

// Colour that shows cell value `value`: blue (1) for an empty field, otherwise twice the value
// (2 green, 4 red, 10 light green, 12 light red).
[[nodiscard]] constexpr int fieldColor(int value) {
  return value == kEmpty ? 1 : 2 * value;
}

// The block that shows cell value `value` in `style`: the dark shade for player 2's dark and
// bright fields when the style has patterns, the full block for everything else.
[[nodiscard]] constexpr std::uint8_t fieldCode(const ScreenStyle& style, int value) {
  if (!style.patterns) return kFullBlockCode;
  return ownerOf(value) == kSecondPlayer ? kDarkShadeCode : kFullBlockCode;
}

// Draws `field` as "███" in foreground `color` and ends the line; the background stays.
// Used for the cursor highlights.
void paintFieldInColor(Console& console, Field field, int color);

// Draws `field` as cell value `value` shows in `style`, and ends the line.
void paintFieldValue(Console& console, const ScreenStyle& style, Field field, int value);

// Draws `field` as its cell value on `board` shows in `style`.
void paintField(Console& console, const ScreenStyle& style, const Board& board, Field field);

// Draws all 81 fields row by row from the top left; the foreground colour in force afterwards
// is that of the field at row 9, column 9.
void repaintBoard(Console& console, const ScreenStyle& style, const Board& board);

// The 2x2 block at `topLeft` in the yellow highlight, or in its fields' own look again.
void highlightBlock(Console& console, Field topLeft);
void paintBlock(Console& console, const ScreenStyle& style, const Board& board, Field topLeft);

}  // namespace karomatik
