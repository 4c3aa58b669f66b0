// Squares: a 2x2 block of the current player's dark fields scores one point, turns bright and
// captures the fields diagonally off its corners; reaching the target wins at once.
#pragma once

#include "rules/events.h"
#include "rules/position.h"

namespace karomatik {

// Whether the 2x2 block with top-left field `topLeft` holds four dark fields of `player`.
// Requires: topLeft within rows and columns 1..8.
[[nodiscard]] bool isSquare(const Board& board, Field topLeft, int player);

// The empty fields whose claim by `player` would complete a 2x2 block of his dark fields.
[[nodiscard]] FieldSet fieldsCompletingSquare(const Board& board, int player);

// findSquares on a board where the current player has at least one square.
[[nodiscard]] Outcome scoreSquares(Position& position, EventLog* log);

// Scores every square of the current player, pass after pass in scan order (row by row, left
// to right, on the board as each square leaves it) until a pass finds none. Records each
// square with the new score, a near-win at one short of the target, then boardRepainted; or,
// at the target, gameWon and nothing after it (decided). The common case, no square, inline.
[[nodiscard]] inline Outcome findSquares(Position& position, EventLog* log) {
  if (blocksOf(position.board.darkFields(position.currentPlayer)) != 0) {
    return scoreSquares(position, log);
  }
  record(log, {EventKind::boardRepainted});
  return Outcome::goesOn;
}

}  // namespace karomatik
