// The turn loop that runs one game from its first move until it is abandoned or decided.
#pragma once

#include "session/game.h"
#include "session/task.h"

namespace karomatik {

// Plays turns on a drawn game screen of a started game: each turn the current player
// chooses an empty field, it is claimed and scored, and the turn passes. Returns when a
// player leaves with Esc during his move, or when the key that leaves the result is pressed.
[[nodiscard]] Task<void> playGame(Game& game);

}  // namespace karomatik
