// The choice of how many squares win the game, from 1 to 10.
#pragma once

#include "session/game.h"
#include "session/task.h"

namespace karomatik {

// Shows the target screen with targetScore starting at 1; Left and Right (or "K" and "M") of
// player 1 lower and raise it within 1 to 10. True when Enter starts a game with
// targetScore, false when Esc asks for the name entry.
[[nodiscard]] Task<bool> chooseTargetScore(Game& game);

}  // namespace karomatik
