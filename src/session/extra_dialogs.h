// The extras whose fields the current player picks himself: his bright fields to darken
// (extras 1 and 2), a dark field of the opponent to take (extra 3) in selection mode, and a
// bright 2x2 block of his to darken (extra 8) with the block cursor.
#pragma once

#include "rules/question.h"
#include "session/game.h"
#include "session/task.h"

namespace karomatik {

// A pick of `question`: selection mode opens at its first pick, and the player confirms one
// of its fields (others beep) or gives the picks up with Esc (no).
[[nodiscard]] Task<Answer> askPick(Game& game, const Question& question);

// The block of `question`, its top-left field at the cursor: Enter on one of its fields
// chooses it, Enter on any other block beeps, Esc leaves the extra as it is (no).
// Requires: the cursor in rows and columns 1 to 8.
[[nodiscard]] Task<Answer> askBlock(Game& game, const Question& question);

}  // namespace karomatik
