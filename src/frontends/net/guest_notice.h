// The host's full screen while his guest is away: the connection lost, waiting for him to
// join again with the same code, and what Esc does.
#pragma once

#include "console/text_screen.h"

namespace karomatik::net {

// Draws the notice over all of `screen`; `listening` says whether the guest can still come
// back (not after three wrong codes).
void drawGuestAwayNotice(TextScreen& screen, bool listening);

}  // namespace karomatik::net
