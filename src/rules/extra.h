// The extras a player can hold and activate, by the numbers the panel shows.
#pragma once

#include <cassert>

namespace karomatik {

enum class Extra {
  none = 0,
  darkenOneField = 1,      // one of his bright fields turns dark
  darkenTwoFields = 2,     // two of his bright fields turn dark
  takeOpponentField = 3,   // one dark field of the opponent becomes his
  twoMoves = 4,            // he moves twice in a row
  takeRandomFields = 5,    // up to four random dark fields of the opponent become his
  invertRandomFields = 6,  // up to ten random occupied fields change owner
  shiftRow = 7,            // has a name, is never awarded and does nothing
  darkenSquare = 8,        // a bright 2x2 block of his turns dark
};

inline constexpr int kExtraCount = 9;

[[nodiscard]] constexpr int extraNumber(Extra extra) {
  return static_cast<int>(extra);
}
// Requires: 0 <= number <= 8.
[[nodiscard]] constexpr Extra extraOfNumber(int number) {
  assert(number >= 0 && number < kExtraCount);
  return static_cast<Extra>(number);
}

}  // namespace karomatik
