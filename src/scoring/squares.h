// Squares: a 2x2 block of the current player's dark fields scores one point, turns bright and
// captures the fields diagonally off its corners; reaching the target ends the game at once.
#pragma once

#include "board/board.h"
#include "game/game.h"

namespace karomatik {

// Whether the 2x2 block with top-left field `topLeft` holds four dark fields of `player`.
// Requires: topLeft within rows and columns 1..8.
[[nodiscard]] bool isSquare(const Board& board, Field topLeft, int player);

// Scores the square at `topLeft` for the current player: its fields turn bright, its corner
// fields inside the board become his dark fields, his score rises by one and the score panel
// is rewritten; one square short of the target plays the near-win signal. At the target the
// game ends through endGame, which does not return.
void scoreSquare(Game& game, Field topLeft);

// Scores every square of the current player, pass after pass in scan order (row by row, left
// to right) until a pass finds none, then repaints the whole board. Does not return when a
// square brings the score to the target.
void findSquares(Game& game);

}  // namespace karomatik
