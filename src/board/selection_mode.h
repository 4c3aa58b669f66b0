// The dialog through which an extra lets the current player pick fields: a prompt under the
// board, a help line saying that Esc leaves the selection, and picks with the move cursor
// (pickField in board/board_input.h).
#pragma once

#include "board/board_input.h"
#include "game/game.h"

namespace karomatik {

// Shows the prompt on row 23 and the selection help line on row 25 (without a line end).
void openSelectionMode(Game& game);

// Blanks the prompt and puts the game's help line back on row 25.
void closeSelectionMode(Game& game);

}  // namespace karomatik
