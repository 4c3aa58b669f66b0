// A turn of the computer's games, and the active extra's effect in it, with every choice made
// by a seat: a computer player, a baseline player, or the rule of thumb of the playouts.
#pragma once

#include <optional>

#include "rules/award.h"
#include "rules/extra_effects.h"
#include "rules/position.h"
#include "rules/random.h"
#include "rules/turn.h"

namespace karomatik {

// Runs the current player's active extra as the session would: picks of extras 1 to 3 from
// `chooser.choosePick(position)` (nothing ends them), extra 8's block from
// `chooser.chooseBlock(position)` (nothing leaves it active), extras 5 and 6 from `chance`.
// Decided when a square wins the game.
template <typename Chooser>
[[nodiscard]] Outcome useActiveExtra(Position& position, Chooser& chooser, Random& chance) {
  const int mover = position.currentPlayer;
  switch (position.activeExtra[mover]) {
    case Extra::darkenOneField:
    case Extra::darkenTwoFields:
    case Extra::takeOpponentField: {
      const int picks = position.activeExtra[mover] == Extra::darkenTwoFields ? 2 : 1;
      for (int pick = 0; pick < picks; ++pick) {
        const std::optional<Field> field = chooser.choosePick(position);
        if (!field) break;
        if (takePickedField(position, *field, nullptr) == Outcome::decided) return Outcome::decided;
      }
      useUpExtra(position, nullptr);
      return Outcome::goesOn;
    }
    case Extra::takeRandomFields:
      return takeRandomFields(position, chance, nullptr);
    case Extra::invertRandomFields:
      return invertRandomFields(position, chance, nullptr);
    case Extra::darkenSquare:
      if (const std::optional<Field> block = chooser.chooseBlock(position)) {
        return darkenBrightSquare(position, *block, nullptr);
      }
      return Outcome::goesOn;
    case Extra::none:
    case Extra::twoMoves:
    case Extra::shiftRow:
      break;
  }
  return Outcome::goesOn;
}

// One whole turn of `mover`, the current player, from its start; decided when the game
// ended in it, the turn passed and the next award drawn otherwise.
template <typename Seat>
[[nodiscard]] Outcome playSeatTurn(Position& position, Seat& mover, Random& chance) {
  if (position.heldExtra[position.currentPlayer] != Extra::none && mover.wantsExtra(position)) {
    activateExtra(position, nullptr);
  }
  if (useActiveExtra(position, mover, chance) == Outcome::decided) return Outcome::decided;
  if (isBoardFull(position.board)) return Outcome::decided;
  if (claimField(position, mover.chooseClaim(position), nullptr) == Outcome::decided) {
    return Outcome::decided;
  }
  if (isBoardFull(position.board)) return Outcome::decided;
  passTurn(position, nullptr);
  awardExtra(position, false, chance, nullptr);
  return Outcome::goesOn;
}

}  // namespace karomatik
