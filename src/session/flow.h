// The flow of screens for one run: start-up and title once, then names, target, game and
// result in a loop until the players leave on the name entry.
#pragma once

#include "session/game.h"
#include "session/task.h"

namespace karomatik {

// The whole program as one step of the session; finishes when Esc on the name entry ends it.
[[nodiscard]] Task<void> runProgram(Game& game);

// From the name entry on: names, target and a game, again and again, until Esc on the names.
[[nodiscard]] Task<void> playGamesOn(Game& game);

}  // namespace karomatik
