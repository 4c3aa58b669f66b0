/*
 * Turns a playout of limited length into one number seen from player 1's side.
 */
#include "ai/cut_playout.h"

#include <optional>

#include "ai/playout.h"
#include "ai/position_value.h"

namespace karomatik {

double cutPlayOut(Position position, Random& random, int turns) {
  if (const std::optional<int> winner = playRuleOfThumb(position, random, turns)) {
    return resultFor(kFirstPlayer, *winner);
  }
  const double chance = winningChance(position);
  // The chance is the mover's, so 0.7 with player 2 to move returns 0.3.
  return position.currentPlayer == kFirstPlayer ? chance : 1.0 - chance;
}

}  // namespace karomatik
