// The terminal host's seat for his guest: the guest's seat (guest_seat.h) served over the
// host's listeners and their connections, each a socket read without waiting and written
// within a bound, from the host's one poll(), whatever a connecting peer does or fails to do.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/net/frames.h"
#include "frontends/net/guest_seat.h"
#include "frontends/net/peer_link.h"
#include "frontends/net/socket.h"

namespace karomatik::net {

struct HostSeat {
  explicit HostSeat(GuessPace pace = {}) : guests(pace) {}

  struct Connection {
    UniqueFd socket;
    FrameReader frames;
  };
  Listeners listeners;
  std::string joinTarget;  // what the guest types after "karomatik --join"; empty: the address
  GuestSeat guests;
  std::map<ConnectionId, Connection> connections;
  ConnectionId nextConnection = 1;
};

// Gives the guest's seat a fresh connection (non-blocking), as the listeners do each one.
void takeConnection(HostSeat& seat, UniqueFd socket);
// Adds the sockets the host's wait must watch for `seat` (the listeners and every
// connection, the guest's too) to `fds`.
void watchSeat(const HostSeat& seat, std::vector<int>& fds);
// The earliest time the seat has something to do without a socket's word.
[[nodiscard]] std::optional<Clock::time_point> nextSeatDeadline(const HostSeat& seat);
// Takes the connections waiting at the listeners, reads what every connection has and serves
// the guest's seat, then sends what it has to send. Never waits for a peer.
void serveSeat(HostSeat& seat);
// Sends what the guest's seat has to send and closes the connections it ended: a handshake's
// frame waits at most a moment for a peer that takes nothing, the guest's longer; a
// connection that cannot take its frame is ended.
void sendFromSeat(HostSeat& seat);
// Waits in poll() until a socket of `seat` has something, its next deadline comes or
// `longest` has passed, then serves it: the whole loop of a host that watches nothing else.
void awaitAndServeSeat(HostSeat& seat, std::chrono::milliseconds longest);
// The guest's connection as a link of its own, taken out of the seat (for tools that speak
// to a guest without a game). Requires: seat.guests.guestIn().
[[nodiscard]] std::unique_ptr<PeerLink> takeGuestLink(HostSeat& seat);

}  // namespace karomatik::net
