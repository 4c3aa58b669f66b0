// The extra panel beside the board (each player's held extra, the current player's active
// one) and the question whether to use the held extra now.
#pragma once

#include <string_view>

#include "game/game.h"

namespace karomatik {

// Row 22 when the current player has no extra active; 34 characters like every extra name.
inline constexpr std::string_view kNoActiveExtra = "--------kein Extra aktiviert------";

// Redraws rows 8 and 13 (held extras of players 1 and 2, colours 10 and 12) and row 22 (the
// current player's active extra, in his bright colour) from column 43.
void showExtras(Game& game);

// If the current player holds an extra, asks on row 23 whether to use it and waits for J/j
// (the extra becomes active, the held slot empty) or N/n (it stays held); other keys are
// ignored. Then clears the question and redraws the panel. Without a held extra: nothing.
void offerExtra(Game& game);

}  // namespace karomatik
