// The target screen: how many squares win the game, from 1 to 10.
#pragma once

#include "game/game.h"

namespace karomatik {

// Shows the target screen with targetScore starting at 1; Left and Right (or "K" and "M")
// lower and raise it within 1 to 10. Returns true when Enter starts a game with targetScore,
// false when Esc asks for the name entry.
[[nodiscard]] bool chooseTargetScore(Game& game);

}  // namespace karomatik
