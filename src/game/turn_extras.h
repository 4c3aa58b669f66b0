// The three places where extras join a turn; playGame calls each at its step of the turn.
#pragma once

#include "game/game.h"

namespace karomatik {

// Before the move, right after the turn indicator: the extra panel, the offer of the current
// player's held extra and the effect of his active extra. Such an effect may end the game
// through findSquares (GameOver), and may leave the cursor where the move then starts.
void extrasBeforeMove(Game& game);

// After the move, reached only while the game goes on and before the change of player: an
// active extra 4 may switch currentPlayer so that the change gives the same player the turn.
void extrasAfterMove(Game& game);

// After the change of player: the award of an extra to the player who moves next.
void extrasAfterPlayerChange(Game& game);

}  // namespace karomatik
