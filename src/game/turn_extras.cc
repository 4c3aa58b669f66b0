#include "game/turn_extras.h"

namespace karomatik {

// The turn runs without extras until their rules join these three places.
void extrasBeforeMove(Game&) {}

void extrasAfterMove(Game&) {}

void extrasAfterPlayerChange(Game&) {}

}  // namespace karomatik
