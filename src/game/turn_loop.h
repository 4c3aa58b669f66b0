// The turn loop that runs one game from its first move until it is abandoned or ends.
#pragma once

#include "game/game.h"

namespace karomatik {

// Plays turns on a drawn game screen after resetGame: each turn the current player chooses
// an empty field, it is claimed and scored, and the turn passes. Returns when a player leaves
// with Esc during his move; a won or full-board game ends through endGame (GameOver).
void playGame(Game& game);

}  // namespace karomatik
