// The host's side of a network game: the whole game runs here, player 1 at this terminal and
// player 2 at the guest's, who is sent every change of the screen and every tone. One thread:
// the key wait watches the terminal, the signals, the guest's socket and the listeners.
#pragma once

#include <memory>
#include <optional>

#include "frontends/net/admission.h"
#include "frontends/net/host_console.h"
#include "frontends/net/net_outcome.h"
#include "frontends/net/peer_link.h"
#include "frontends/net/socket.h"
#include "session/session.h"

namespace karomatik::net {

// Wrong codes after which the host stops listening.
inline constexpr int kMostWrongCodes = 3;

// What the host holds before the game starts: his listeners, the secret of the code, the
// wrong codes so far and the guest who has joined.
struct HostSeat {
  Listeners listeners;
  HostSecret secret;
  int wrongCodes = 0;
  std::unique_ptr<PeerLink> guest;
};

// Plays the game on `console` with the guest of `seat` until it ends. Throws ProgramEnd when
// a signal ends it (the guest is told goodbye first).
[[nodiscard]] NetOutcome playHostGame(HostConsole& console, HostSeat seat, ScreenStyle style);

// Takes the connections waiting at the listeners of `seat`: a guest is admitted while there
// is none, anyone else turned away; three wrong codes close the listeners.
void serveListeners(HostSeat& seat);

}  // namespace karomatik::net
