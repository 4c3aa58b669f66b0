// What the host holds for his guest's seat: the listeners, the secret of the join code, the
// handshakes under way, the wrong codes so far and the guest who joined. Served without
// waiting from the host's one poll(), whatever a connecting peer does or fails to do.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "frontends/net/admission.h"
#include "frontends/net/peer_link.h"
#include "frontends/net/socket.h"

namespace karomatik::net {

// Wrong codes after which the host stops listening.
inline constexpr int kMostWrongCodes = 3;
// Handshakes under way at once; a connection beyond them is turned away.
inline constexpr std::size_t kMostPendingGuests = 4;

struct HostSeat {
  Listeners listeners;
  HostSecret secret;
  int wrongCodes = 0;
  std::vector<std::unique_ptr<PendingGuest>> pending;
  std::unique_ptr<PeerLink> guest;
};

// Adds the sockets the host's wait must watch for `seat` (the listeners and the handshakes
// under way, not the guest) to `fds`.
void watchSeat(const HostSeat& seat, std::vector<int>& fds);
// The earliest time a handshake under way gives up, if one is.
[[nodiscard]] std::optional<Clock::time_point> nextSeatDeadline(const HostSeat& seat);
// Takes the connections waiting at the listeners and moves the handshakes on: the first guest
// who proves the code takes the seat, everyone else is turned away once it is taken; the
// third wrong code closes the listeners. Never waits for a peer.
void serveSeat(HostSeat& seat);

}  // namespace karomatik::net
