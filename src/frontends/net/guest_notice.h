// The host's full screen while his guest is away: the connection lost, the command and the
// fresh code to join again with, the wrong codes tried so far, and what Esc does.
#pragma once

#include <string_view>

#include "console/text_screen.h"

namespace karomatik::net {

// The count of wrong codes tried so far, as the host's screens show it before the number.
inline constexpr std::string_view kWrongCodesSoFar = "Falsche Codes bisher: ";

// Draws the notice over all of `screen`: the guest joins again with `command` and `code`;
// `wrongCodes` is shown once there were any.
void drawGuestAwayNotice(TextScreen& screen, std::string_view command, std::string_view code,
                         int wrongCodes);

}  // namespace karomatik::net
