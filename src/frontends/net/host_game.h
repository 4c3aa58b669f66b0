// The host's side of a network game: the whole game runs here, player 1 at this terminal and
// player 2 at the guest's, who is sent every change of the screen and every tone. One thread:
// the key wait watches the terminal, the signals, the guest's socket and the listeners.
#pragma once

#include "frontends/net/host_console.h"
#include "frontends/net/host_seat.h"
#include "frontends/net/net_outcome.h"
#include "session/session.h"

namespace karomatik::net {

// Plays the game on `console` with the guest of `seat` until it ends. Throws ProgramEnd when
// a signal ends it (the guest is told goodbye first).
[[nodiscard]] NetOutcome playHostGame(HostConsole& console, HostSeat seat, ScreenStyle style);

}  // namespace karomatik::net
