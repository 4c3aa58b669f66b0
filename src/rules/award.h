// The chance of an extra that the player who moves next gets at every change of turn.
#pragma once

#include <string_view>

#include "rules/events.h"
#include "rules/position.h"
#include "rules/random.h"

namespace karomatik {

// A player of exactly this name (case and length count) gets one of the extras 1 to 6 at
// every draw.
inline constexpr std::string_view kFavouredName = "Pralk";

// The extra that draw `draw` puts into the held slot, or none when the draw leaves the slot
// as it is: half of all draws give one. Requires: 1 <= draw <= 100.
[[nodiscard]] Extra extraForDraw(int draw);

// Draws 1 to 100 for the current player and may replace his held extra; a `favoured` player
// then draws again among the extras 1 to 6. Records extraAwarded when the slot was filled.
void awardExtra(Position& position, bool favoured, Random& random, EventLog* log);

}  // namespace karomatik
