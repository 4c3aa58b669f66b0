// The flow of screens for one run: start-up and title once, then names, target, game and
// result in a loop until the players leave on the name entry.
#pragma once

#include "console/console.h"
#include "game/game.h"

namespace karomatik {

// Runs the whole program on `console`; returns when the program ends.
void runKaromatik(Console& console);

// The same on a Game the caller made (on a fresh GameState and Board), so that the caller can
// watch its state while it runs; returns when the program ends.
void runKaromatik(Game& game);

}  // namespace karomatik
