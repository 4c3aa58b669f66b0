// The game screen's answer to what the rules did: each event drawn or sounded in its order.
#pragma once

#include "console/console.h"
#include "present/screen_style.h"
#include "rules/events.h"
#include "rules/position.h"

namespace karomatik {

// Draws and sounds `events` on the game screen in `style`: a claimed field in its player's
// look, a new score, the near-win signal, the whole board, the result. `position` is the
// position after them.
void presentEvents(Console& console, const ScreenStyle& style, const Position& position,
                   const EventLog& events);

}  // namespace karomatik
