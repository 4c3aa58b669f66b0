// The extras whose fields the player picks himself in selection mode: darkening his own
// bright fields (extras 1 and 2) and taking over a dark field of the opponent (extra 3).
#pragma once

#include "game/game.h"

namespace karomatik {

// Lets the current player pick `count` of his bright fields, one after the other; each turns
// dark and squares are scored at once. Esc drops the picks not yet made. The active extra is
// used up either way. Does not return when a square wins the game. Requires: count 1 or 2.
void darkenBrightFields(Game& game, int count);

// Lets the current player pick one dark field of the opponent, which becomes his own dark
// field; squares are scored at once. Esc leaves it unchanged. The active extra is used up
// either way. Does not return when a square wins the game.
void recolourOpponentField(Game& game);

}  // namespace karomatik
