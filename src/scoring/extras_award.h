// The chance of an extra that the player who moves next gets at every change of turn.
#pragma once

#include <string_view>

#include "game/game.h"

namespace karomatik {

// A player of exactly this name (case and length count) gets one of the extras 1 to 6 at
// every draw.
inline constexpr std::string_view kFavouredName = "Pralk";

// The extra that draw `draw` puts into the held slot, or 0 when the draw leaves the slot as it
// is. Requires: 1 <= draw <= 100.
[[nodiscard]] int extraForDraw(int draw);

// Draws 1 to 100 for the current player and may replace his held extra; a player with the
// favoured name then draws again among the extras 1 to 6. Writes nothing to the screen.
void awardExtra(Game& game);

}  // namespace karomatik
