// Boards as short pictures, for readable tests of the rules: 9 lines of 9 symbols, '.' an
// empty field, '1' and '2' dark fields, 'a' and 'b' bright fields of player 1 and player 2.
#pragma once

#include <string>
#include <string_view>

#include "rules/board.h"

namespace karomatik::testing {

// Every field occupied, dark and bright fields of both players in diagonal stripes, so that
// no 2x2 block is one player's square: the scores alone decide.
inline constexpr std::string_view kFullBoard =
    "12ab12ab1\n2ab12ab12\nab12ab12a\nb12ab12ab\n12ab12ab1\n2ab12ab12\nab12ab12a\n"
    "b12ab12ab\n12ab12ab1\n";

// The board the picture shows. Blanks and line ends are skipped, so a picture may be indented;
// any other symbol, or a count other than 81, throws std::invalid_argument.
[[nodiscard]] Board boardFromPicture(std::string_view picture);

// The picture of `board`: 9 lines of 9 symbols, each ending in "\n".
[[nodiscard]] std::string pictureOf(const Board& board);

// `picture` in the form pictureOf gives, so that pictures written in tests compare equal.
[[nodiscard]] std::string normalizedPicture(std::string_view picture);

}  // namespace karomatik::testing
