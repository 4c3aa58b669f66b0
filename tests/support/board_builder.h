// Board pictures (support/board_picture.h) on the screen: the cursor highlight in a picture
// and the picture that the painted fields show.
#pragma once

#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "present/screen_style.h"
#include "rules/board.h"
#include "support/board_picture.h"

namespace karomatik::testing {

// `picture` (in pictureOf's form) with `field` shown as the yellow highlight, 'y'.
[[nodiscard]] std::string withHighlight(std::string picture, Field field);

// What the screen shows at the 81 field positions, in the same symbols: a blank cell or a
// blue block is '.', a block in a player colour is its symbol, a yellow block is 'y' and
// anything else '?'. A field's blocks must be those `style` draws its colour's value with.
[[nodiscard]] std::string pictureOnScreen(const TextScreen& screen, const ScreenStyle& style = {});

}  // namespace karomatik::testing
