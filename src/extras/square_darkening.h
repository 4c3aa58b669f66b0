// Extra 8: the player moves a yellow 2x2 block over the board and darkens four of his bright
// fields at once, which then score again as a square.
#pragma once

#include "game/game.h"

namespace karomatik {

// Lets the current player choose a 2x2 block with the cursor keys, its top-left field at the
// cursor. Enter on four of his bright fields darkens them, repaints the board, uses the extra
// up and scores squares; Enter on any other block beeps. Esc leaves everything, the extra
// included, as it is. Does not return when a square wins the game.
// Requires: the cursor in rows and columns 1 to 8.
void darkenBrightSquare(Game& game);

// Waits for Enter, Esc or a cursor key (others are dropped) and stores it in cursorKey; before
// a cursor key takes effect the block highlight is removed.
void readBlockKey(Game& game);

// Draws the four fields of the block at the cursor in their own colours again.
void paintBlockAtCursor(Game& game);

}  // namespace karomatik
