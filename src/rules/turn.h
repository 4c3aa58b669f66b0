// The steps of a turn that are rules: the claim of a field, the full board, passing the turn.
#pragma once

#include <cassert>

#include "rules/events.h"
#include "rules/position.h"
#include "rules/squares.h"

namespace karomatik {

// Whether the current player may claim `field`: it is empty.
[[nodiscard]] inline bool canClaim(const Board& board, Field field) {
  return board[field] == kEmpty;
}

// The current player claims the empty `field` (recorded) and his squares are scored.
// Requires: canClaim.
[[nodiscard]] inline Outcome claimField(Position& position, Field field, EventLog* log) {
  assert(canClaim(position.board, field));
  const int p = position.currentPlayer;
  record(log, {EventKind::fieldClaimed, p, field, darkField(p)});
  position.board.set(field, darkField(p));
  return findSquares(position, log);
}

// Whether none of the 81 fields is empty.
[[nodiscard]] inline bool isBoardFull(const Board& board) {
  return board.fieldsHolding(kEmpty) == 0;
}

// The winner of a full board: the player with more squares, or kNoPlayer when the scores are equal.
[[nodiscard]] int fullBoardWinner(const Position& position);

// The winner of a decided game: the player who reached the target, else the full board's
// (kNoPlayer for a draw).
[[nodiscard]] int decidedWinner(const Position& position);

// On a full board records the result (gameWon for the higher score, or gameDrawn) and
// decides the game; otherwise nothing.
[[nodiscard]] Outcome decideIfBoardFull(const Position& position, EventLog* log);

// Ends a turn whose move was made: the opponent moves next, or the same player again when
// his extra 4 was active (which is then spent). Records turnPassed.
inline void passTurn(Position& position, EventLog* log) {
  Extra& active = position.activeExtra[position.currentPlayer];
  if (active == Extra::twoMoves) {
    // The second move: the same player has the turn again.
    active = Extra::none;
    record(log, {EventKind::extraUsedUp, position.currentPlayer});
  } else {
    position.currentPlayer = opponentOf(position.currentPlayer);
  }
  record(log, {EventKind::turnPassed, position.currentPlayer});
}

}  // namespace karomatik
