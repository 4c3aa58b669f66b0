// The board-full test that ends a game with no empty field left.
#pragma once

#include "game/game.h"

namespace karomatik {

// Sets boardFull when none of the 81 fields is empty and clears it otherwise; changes nothing
// else and draws nothing.
void checkBoardFull(Game& game);

}  // namespace karomatik
