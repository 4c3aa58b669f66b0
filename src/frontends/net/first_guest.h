// The host's wait for his guest before the game takes over the terminal: the terminal keeps
// its text (the join line stays readable), keys are read without echo so that Esc cancels,
// Ctrl+C ends; each wrong code is reported on a line of its own, with the count so far.
#pragma once

#include <optional>

#include "frontends/net/host_seat.h"
#include "frontends/net/net_outcome.h"

namespace karomatik::net {

// Waits until a guest of `seat` has joined (nothing), or for how the program ends instead:
// Esc (status 0), a signal (128 + n). The terminal is as it was after it.
[[nodiscard]] std::optional<NetOutcome> awaitFirstGuest(HostSeat& seat);

}  // namespace karomatik::net
