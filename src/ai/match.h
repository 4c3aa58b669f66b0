// Whole games between two computer players on the rules alone, turn by turn as the session
// plays them: for measuring the levels against each other.
#pragma once

#include "ai/computer_player.h"
#include "rules/position.h"
#include "rules/random.h"

namespace karomatik {

// Plays one game to `target` with `first` as player 1 and `second` as player 2; `chance` is
// the game's random source (the awards and the random extras). Returns the winner, 0 for a
// draw. Requires: target 1 to 10.
[[nodiscard]] int playComputerGame(ComputerPlayer& first, ComputerPlayer& second, int target,
                                   Random& chance);

// The share of `games` seeded games to `target` that a computer of `level` wins against one
// of `against` (a draw counts half), each of them player 1 in half the games. Requires:
// levels 1 to 4, target 1 to 10.
[[nodiscard]] double shareWon(int level, int against, int games, int target);

}  // namespace karomatik
