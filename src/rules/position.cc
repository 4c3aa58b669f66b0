/*
 * Resets a Position in place, member by member, so whatever is not assigned here survives.
 */
#include "rules/position.h"

namespace karomatik {

void startGame(Position& position) {
  position.currentPlayer = 1;
  position.board.clear();
  // Back to the defaults, TurnStep::start and picksLeft 0.
  position.turn = {};
  for (const int player : kPlayers) {
    position.scores[player] = 0;
    position.heldExtra[player] = Extra::none;
    position.activeExtra[player] = Extra::none;
  }
}

}  // namespace karomatik
