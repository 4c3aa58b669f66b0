// The dialog through which an extra lets the current player pick fields: a prompt under the
// board, a help line saying that Esc leaves the selection, and picks with the move cursor.
#pragma once

#include "game/game.h"

namespace karomatik {

// Shows the prompt on row 23 and the selection help line on row 25 (without a line end).
void openSelectionMode(Game& game);

// Lets the current player move the cursor until he confirms a field holding `required`
// (others are refused with a beep) and returns true; that field is then at the cursor, still
// highlighted. Returns false on Esc, with escPressed clear again.
[[nodiscard]] bool pickField(Game& game, int required);

// Blanks the prompt and puts the game's help line back on row 25.
void closeSelectionMode(Game& game);

}  // namespace karomatik
