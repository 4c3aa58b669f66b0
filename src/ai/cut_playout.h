// A playout cut short: the rule of thumb plays a few turns on, and where the game is not
// decided by then, the position's value (ai/position_value.h) stands for the rest of it.
#pragma once

#include "rules/position.h"
#include "rules/random.h"

namespace karomatik {

// Plays `position` on from where its turn stands by the rule of thumb until the game is
// decided or `turns` more turns have begun; returns the first player's result from 0 to 1:
// 1 won, 1/2 drawn, 0 lost, or his winning chance where the game was cut.
[[nodiscard]] double cutPlayOut(Position position, Random& random, int turns);

}  // namespace karomatik
