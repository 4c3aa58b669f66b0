// The game screen: title line, board frame, score labels, names, target, turn-indicator box
// and help line; and the values of a new game.
#pragma once

#include <array>
#include <string_view>

#include "game/game.h"

namespace karomatik {

// The help line on row 25 during a move (55 characters, no line end).
inline constexpr std::string_view kMenuHelpLine =
    " <ESC> betätigen, um ins Menü zu gelangen.             ";

// The 19 lines of the board frame for screen rows 4 to 22, each written from column 1; six
// of them carry the score labels and the turn-indicator box on their right.
[[nodiscard]] const std::array<std::string_view, 19>& boardFrameLines();

// Clears the screen and draws the whole game screen from playerNames and targetScore, in
// foreground colours on the blue background that the target screen left.
void drawGameScreen(Game& game);

// New-game values: player 1 to move, an empty board, scores 0 and no extras held or active.
// Names and target stay as entered.
void resetGame(Game& game);

// Fills the inside of the turn-indicator box in the colour of the current player.
void showTurnIndicator(Game& game);

}  // namespace karomatik
