// The flow of screens for one run: start-up and title once, then names, target, game and
// result in a loop until the players leave on the name entry.
#pragma once

#include "console/console.h"

namespace karomatik {

// Runs the whole program on `console`; returns when the program ends.
void runKaromatik(Console& console);

}  // namespace karomatik
