#include "rules/turn.h"

#include <cassert>

#include "rules/squares.h"

namespace karomatik {

bool canClaim(const Board& board, Field field) {
  return board[field] == kEmpty;
}

Outcome claimField(Position& position, Field field, EventLog* log) {
  assert(canClaim(position.board, field));
  const int p = position.currentPlayer;
  record(log, {EventKind::fieldClaimed, p, field, darkField(p)});
  position.board.set(field, darkField(p));
  return findSquares(position, log);
}

int fullBoardWinner(const Position& position) {
  if (position.scores[2] < position.scores[1]) return 1;
  if (position.scores[1] == position.scores[2]) return 0;
  return 2;
}

int decidedWinner(const Position& position) {
  for (const int player : kPlayers) {
    if (position.scores[player] == position.targetScore) return player;
  }
  return fullBoardWinner(position);
}

Outcome decideIfBoardFull(const Position& position, EventLog* log) {
  if (!isBoardFull(position.board)) return Outcome::goesOn;
  const int winner = fullBoardWinner(position);
  if (winner == 0) {
    record(log, {EventKind::gameDrawn});
  } else {
    record(log, {EventKind::gameWon, winner, {}, position.scores[winner]});
  }
  return Outcome::decided;
}

void passTurn(Position& position, EventLog* log) {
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
