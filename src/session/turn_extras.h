// The question whether to use the held extra now.
#pragma once

#include "rules/question.h"
#include "session/game.h"
#include "session/task.h"

namespace karomatik {

// Asks on row 23 whether to use the held extra now and waits for J/j (yes) or N/n (no) at the
// current player's seat, or takes an answer given straight; other keys are ignored, so the
// question cannot be skipped.
[[nodiscard]] Task<Answer> askUseExtra(Game& game, const Question& question);

}  // namespace karomatik
