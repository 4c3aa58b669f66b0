// The chance of an extra that the player who moves next gets at every change of turn.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <string_view>

#include "rules/events.h"
#include "rules/position.h"
#include "rules/random.h"

namespace karomatik {

// A player of exactly this name (case and length count) gets one of the extras 1 to 6 at
// every draw.
inline constexpr std::string_view kFavouredName = "Pralk";

namespace detail {
// The extra of each draw 1 to 100 (index draw - 1), or none.
extern const std::array<Extra, 100> kExtraOfDraw;
}  // namespace detail

// The extra that draw `draw` puts into the held slot, or none when the draw leaves the slot
// as it is: half of all draws give one. Requires: 1 <= draw <= 100.
[[nodiscard]] inline Extra extraForDraw(int draw) {
  assert(draw >= 1 && draw <= 100);
  return detail::kExtraOfDraw[static_cast<std::size_t>(draw - 1)];
}

// Draws 1 to 100 for the current player and may replace his held extra; a `favoured` player
// then draws again among the extras 1 to 6. Records extraAwarded when the slot was filled.
inline void awardExtra(Position& position, bool favoured, Random& random, EventLog* log) {
  constexpr int kFavouredExtras = 6;
  const int player = position.currentPlayer;
  Extra award = extraForDraw(drawNumber(random, 100));
  if (favoured) award = extraOfNumber(drawNumber(random, kFavouredExtras));
  if (award == Extra::none) return;
  position.heldExtra[player] = award;
  record(log, {EventKind::extraAwarded, player, {}, extraNumber(award)});
}

}  // namespace karomatik
