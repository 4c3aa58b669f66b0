// The guest's side of a network game: his terminal shows the host's screen and plays the
// host's tones, and sends his keys, the game's keys only, to the host.
#pragma once

#include "frontends/net/net_outcome.h"
#include "frontends/net/peer_link.h"
#include "frontends/terminal/real_console.h"

namespace karomatik::net {

// Plays as the guest on `console` over `host` until the host ends the game or is lost.
// Throws ProgramEnd when a signal ends it (the host is told goodbye first).
[[nodiscard]] NetOutcome playGuestGame(RealConsole& console, PeerLink& host);

}  // namespace karomatik::net
