// What the host holds for his guest's seat: the listeners, the join code valid now, the
// handshakes under way, the wrong codes so far and the guest who joined. Served without
// waiting from the host's one poll(), whatever a connecting peer does or fails to do.
//
// Wrong codes never close anything: the host judges one reply at a time, and after each wrong
// code the next waits longer (the wait is shared by all connections, so that at most some
// three thousand codes a day can be tried). A connection must send its reply within a second;
// when every handshake slot is in use, a new connection takes the slot of the oldest that has
// not replied yet. The code is spent once a guest is in: connections are then turned away
// until the host makes a fresh code for the next guest.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/net/admission.h"
#include "frontends/net/peer_link.h"
#include "frontends/net/secret.h"
#include "frontends/net/socket.h"

namespace karomatik::net {

// Handshakes under way at once.
inline constexpr std::size_t kMostPendingGuests = 4;

// How long the host holds back the next verdict after the nth wrong code: `first` doubled
// with each further one, at most `longest`.
struct GuessPace {
  std::chrono::milliseconds first{500};
  std::chrono::milliseconds longest{30000};
  [[nodiscard]] std::chrono::milliseconds after(int wrongCodes) const;
};

struct HostSeat {
  Listeners listeners;
  std::string joinTarget;  // what the guest types after "karomatik --join"; empty: the address
  SecretText code;         // empty while a guest plays
  GuessPace pace;
  int wrongCodes = 0;
  Clock::time_point nextVerdict{};                     // no reply is judged before
  std::vector<std::unique_ptr<PendingGuest>> pending;  // oldest first
  std::unique_ptr<PeerLink> guest;
};

// Gives `seat` a fresh join code for the next guest.
void renewCode(HostSeat& seat);
// Adds the sockets the host's wait must watch for `seat` (the listeners and the handshakes
// under way, not the guest) to `fds`.
void watchSeat(const HostSeat& seat, std::vector<int>& fds);
// The earliest time the seat has something to do without a socket's word: a reply due or a
// verdict the pace allows.
[[nodiscard]] std::optional<Clock::time_point> nextSeatDeadline(const HostSeat& seat);
// Takes the connections waiting at the listeners and moves the handshakes on: the first guest
// who proves the code takes the seat and spends the code; everyone else is turned away while
// he plays. Never waits for a peer.
void serveSeat(HostSeat& seat);
// Waits in poll() until a socket of `seat` has something, its next deadline comes or
// `longest` has passed, then serves it: the whole loop of a host that watches nothing else.
void awaitAndServeSeat(HostSeat& seat, std::chrono::milliseconds longest);

}  // namespace karomatik::net
