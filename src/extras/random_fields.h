// The extras that change fields chosen at random: up to four dark fields of the opponent taken
// over (extra 5), up to ten occupied fields given to the other player (extra 6).
#pragma once

#include "game/game.h"

namespace karomatik {

// Up to four randomly drawn dark fields of the opponent become the current player's dark
// fields; then the board is repainted, the active extra used up and squares scored. Does not
// return when a square wins the game.
void recolourRandomFields(Game& game);

// Up to ten distinct randomly drawn occupied fields change owner (dark stays dark, bright stays
// bright); then the board is repainted, the active extra used up and the current player's
// squares scored. Does not return when a square wins the game.
void invertRandomFields(Game& game);

}  // namespace karomatik
