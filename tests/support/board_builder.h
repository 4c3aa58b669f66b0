// Boards as short pictures, for readable tests: 9 lines of 9 symbols, '.' an empty field,
// '1' and '2' dark fields, 'a' and 'b' bright fields of player 1 and player 2.
#pragma once

#include <string>
#include <string_view>

#include "board/board.h"
#include "console/text_screen.h"

namespace karomatik::testing {

// The board the picture shows. Blanks and line ends are skipped, so a picture may be indented;
// any other symbol, or a count other than 81, throws std::invalid_argument.
[[nodiscard]] Board boardFromPicture(std::string_view picture);

// The picture of `board`: 9 lines of 9 symbols, each ending in "\n".
[[nodiscard]] std::string pictureOf(const Board& board);

// `picture` in the form pictureOf gives, so that pictures written in tests compare equal.
[[nodiscard]] std::string normalizedPicture(std::string_view picture);

// `picture` (in pictureOf's form) with `field` shown as the yellow highlight, 'y'.
[[nodiscard]] std::string withHighlight(std::string picture, Field field);

// What the screen shows at the 81 field positions, in the same symbols: a blank cell or a
// blue block is '.', a block in a player colour is its symbol, a yellow block is 'y' and
// anything else '?'.
[[nodiscard]] std::string pictureOnScreen(const TextScreen& screen);

}  // namespace karomatik::testing
