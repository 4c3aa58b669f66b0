// The extras whose fields the current player picks himself: his bright fields to darken
// (extras 1 and 2), a dark field of the opponent to take (extra 3) in selection mode, and a
// bright 2x2 block of his to darken (extra 8) with the block cursor.
#pragma once

#include "rules/position.h"
#include "session/game.h"
#include "session/task.h"

namespace karomatik {

// Lets the current player pick `count` fields for his active extra 1, 2 or 3 in selection
// mode, one after the other; each is taken and squares are scored at once. Esc drops the
// picks not yet made. The extra is used up either way, unless a square decides the game.
[[nodiscard]] Task<Outcome> takePickedFields(Game& game, int count);

// Lets the current player choose a 2x2 block, its top-left field at the cursor; Enter on four
// of his bright fields darkens them, Enter on any other block beeps. Esc leaves everything,
// the extra included, as it is. Requires: the cursor in rows and columns 1 to 8.
[[nodiscard]] Task<Outcome> chooseSquareToDarken(Game& game);

}  // namespace karomatik
