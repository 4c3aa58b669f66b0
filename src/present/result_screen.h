// The end of a game over the game screen: the draw message, or the winner frame with the
// blinking target and the fanfare.
#pragma once

#include <string_view>

#include "console/console.h"
#include "present/screen_style.h"
#include "rules/position.h"

namespace karomatik {

// The word in the winner's frame, from column 55 of his score row.
inline constexpr std::string_view kWinnerLabel = "Sieger";

// Writes the draw message on row 25.
void showDraw(Console& console);

// Repaints the board in `style`, blanks the held extras, frames `winner`'s label as "Sieger",
// makes the target blink and queues the fanfare. Requires: winner 1 or 2.
void showWin(Console& console, const ScreenStyle& style, const Position& position, int winner);

}  // namespace karomatik
