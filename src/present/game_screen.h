// The game screen: title line, board frame, score labels, names, target, turn-indicator box
// and help line; and the values of a new game.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/console.h"
#include "present/screen_style.h"
#include "rules/per_player.h"

namespace karomatik {

// The help line on row 25 during a move (55 characters, no line end).
inline constexpr std::string_view kMenuHelpLine =
    " <ESC> betätigen, um ins Menü zu gelangen.             ";

// The 19 lines of the board frame for screen rows 4 to 22, each written from column 1; six
// of them carry the score labels and the turn-indicator box on their right.
[[nodiscard]] const std::array<std::string_view, 19>& boardFrameLines();

// Clears the screen and draws the whole game screen for the players' `names` and the target,
// in foreground colours on the blue background that the target screen left.
void drawGameScreen(Console& console, const PerPlayer<std::string>& names, int targetScore);

// Fills the inside of the turn-indicator box in the colour of `player`, with the shade of his
// fields in `style`.
void showTurnIndicator(Console& console, const ScreenStyle& style, int player);

// Rewrites `player`'s score beside his label, right-aligned in columns 54 to 56, in grey.
void writeScore(Console& console, int player, int score);

}  // namespace karomatik
