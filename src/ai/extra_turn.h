// The active extra's effect in a turn of the computer's games, with the picks and the block
// made by a chooser: the computer player itself, or the rule of thumb of the playouts.
#pragma once

#include <optional>

#include "rules/extra_effects.h"
#include "rules/position.h"
#include "rules/random.h"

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

}  // namespace karomatik
