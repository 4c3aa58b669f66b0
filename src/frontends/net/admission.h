// The guest's side of the handshake over a fresh connection, each wait bounded: he joins with
// the code and believes the host only once the host has confirmed the session key too (the
// host's side is his seat's: guest_seat.h).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "frontends/net/handshake.h"
#include "frontends/net/peer_link.h"
#include "frontends/net/socket.h"

namespace karomatik::net {

// How long the guest waits for the hello, and for the verdict, which a host that has seen
// wrong codes holds back for up to half a minute (guest_seat.h).
inline constexpr std::chrono::milliseconds kHelloLimit{5000};
inline constexpr std::chrono::milliseconds kVerdictLimit{40000};

struct Joined {
  JoinFailure failure = JoinFailure::noAnswer;
  std::unique_ptr<PeerLink> link;  // when none failed
};
// Runs the guest's side of the handshake with `code`.
[[nodiscard]] Joined joinHost(UniqueFd socket, std::string_view code);
// A fresh connection to the host, tried until the time given; nothing when none can be made.
using Connector = std::function<std::optional<UniqueFd>(Clock::time_point giveUp)>;
// Connects with `connect` and joins with `code`, trying again every 200 ms while the host
// answers "busy", until `giveUp`; nothing when no connection could be made.
[[nodiscard]] std::optional<Joined> joinRetryingBusy(const Connector& connect,
                                                     std::string_view code,
                                                     Clock::time_point giveUp);
// The same at `endpoint` over TCP.
[[nodiscard]] std::optional<Joined> joinRetryingBusy(const Endpoint& endpoint,
                                                     std::string_view code,
                                                     Clock::time_point giveUp);

}  // namespace karomatik::net
