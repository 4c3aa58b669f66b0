/*
 * Names the winner from the scores; the recording step and decidedWinner share one comparison for
 * a full board.
 */
#include "rules/turn.h"

namespace karomatik {

int fullBoardWinner(const Position& position) {
  if (position.scores[2] < position.scores[1]) return 1;
  if (position.scores[1] == position.scores[2]) return 0;
  return 2;
}

int decidedWinner(const Position& position) {
  for (const int player : kPlayers) {
    if (position.scores[player] == position.targetScore) return player;
  }
  // Neither score equals the target, so the higher one wins: 3 to 2 with a target of 5 gives
  // player 1.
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

}  // namespace karomatik
