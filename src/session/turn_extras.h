// The places where extras join a turn, before the move and after the change of player.
#pragma once

#include "rules/position.h"
#include "session/game.h"
#include "session/task.h"

namespace karomatik {

// Right after the turn indicator: the extra panel, the offer of the current player's held
// extra (answered J or N at his seat) and the effect of his active extra, which may decide
// the game and may leave the cursor where the move then starts.
[[nodiscard]] Task<Outcome> extrasBeforeMove(Game& game);

// If the current player holds an extra, asks on row 23 whether to use it now and waits for
// J/j at his seat (the extra becomes active, the held slot empty) or N/n (it stays held);
// other keys are ignored. Then the question goes and the panel is redrawn. Else nothing.
[[nodiscard]] Task<void> offerExtra(Game& game);

// After the change of player: the award of an extra to the player who moves next.
void awardExtraToNextPlayer(Game& game);

}  // namespace karomatik
