/*
 * Moves frames between the sockets and the guest's seat, which knows a connection by its number
 * alone. Bytes read are cut into frames and given to `seat.guests`; its answers come back through
 * nextOutgoing() and are written by sendFromSeat. The `connections` map and the seat have to
 * agree: a connection that fails here is reported with closed(), and one the seat has ended is
 * erased from the map.
 */
#include "frontends/net/host_seat.h"

#include <poll.h>

#include <algorithm>

namespace karomatik::net {
namespace {

// A small message to a fresh socket goes into its empty buffer at once; this is the most a
// write of a handshake waits for a peer that takes nothing.
constexpr std::chrono::milliseconds kHostWriteLimit{200};

// Reads what `connection` has for the guest's seat; false when it ended.
bool readConnection(HostSeat& seat, ConnectionId id, HostSeat::Connection& connection) {
  std::string bytes;
  const bool open = readWaiting(connection.socket.get(), bytes);
  connection.frames.add(bytes);
  // Whole frames are handed over before the end of the connection is looked at, so the last words
  // of a peer who sends and closes at once still count.
  while (std::optional<std::string> frame = connection.frames.next()) {
    seat.guests.received(id, *frame, Clock::now());
  }
  if (connection.frames.broken() || !open) {
    // Tells the seat but leaves the map entry to the caller, who is iterating over the map and
    // must erase it.
    seat.guests.closed(id);
    return false;
  }
  if (connection.frames.pending() > 0) seat.guests.receivedPart(id);
  return true;
}

}  // namespace

void takeConnection(HostSeat& seat, UniqueFd socket) {
  // Numbers count up and are not given out again, so a frame still queued for a connection that is
  // gone cannot reach a newer peer.
  const ConnectionId id = seat.nextConnection++;
  seat.connections.emplace(id, HostSeat::Connection{std::move(socket), {}});
  seat.guests.connected(id, Clock::now());
}

void watchSeat(const HostSeat& seat, std::vector<int>& fds) {
  for (const UniqueFd& listener : seat.listeners.sockets) fds.push_back(listener.get());
  for (const auto& [id, connection] : seat.connections) fds.push_back(connection.socket.get());
}

std::optional<Clock::time_point> nextSeatDeadline(const HostSeat& seat) {
  return seat.guests.nextDeadline();
}

void serveSeat(HostSeat& seat) {
  for (const UniqueFd& listener : seat.listeners.sockets) {
    while (std::optional<UniqueFd> socket = acceptFrom(listener.get())) {
      takeConnection(seat, *std::move(socket));
    }
  }
  // Also drops the connections the seat has ended, so the loop below does not read from them.
  sendFromSeat(seat);
  for (auto connection = seat.connections.begin(); connection != seat.connections.end();) {
    if (readConnection(seat, connection->first, connection->second)) {
      ++connection;
    } else {
      // erase() returns the entry after the erased one, so this branch must not advance as well.
      connection = seat.connections.erase(connection);
    }
  }
  seat.guests.serve(Clock::now());
  sendFromSeat(seat);
}

void sendFromSeat(HostSeat& seat) {
  const std::optional<ConnectionId> guest = seat.guests.guestConnection();
  while (std::optional<GuestSeat::Outgoing> out = seat.guests.nextOutgoing()) {
    const auto connection = seat.connections.find(out->to);
    // Happens when several frames wait for one connection: if writing the first fails, the entry
    // is erased and the rest are skipped here.
    if (connection == seat.connections.end()) continue;
    // Without a guest the comparison is false, and each peer gets the short limit.
    const auto limit = out->to == guest ? kWriteLimit : kHostWriteLimit;
    if (!writeAll(connection->second.socket.get(), frameOf(out->frame), Clock::now() + limit)) {
      seat.guests.closed(out->to);
      seat.connections.erase(connection);
    } else if (out->last) {
      seat.connections.erase(connection);
    }
  }
  // Done after the queue is empty, so that frames queued for an ended connection are written
  // before it is dropped. Erasing a number no longer in the map does nothing.
  for (const ConnectionId id : seat.guests.takeEnded()) seat.connections.erase(id);
}

void awaitAndServeSeat(HostSeat& seat, std::chrono::milliseconds longest) {
  std::vector<int> fds;
  watchSeat(seat, fds);
  std::vector<pollfd> watched;
  watched.reserve(fds.size());
  for (const int fd : fds) watched.push_back(pollfd{fd, POLLIN, 0});
  std::chrono::milliseconds wait = longest;
  if (const std::optional<Clock::time_point> due = nextSeatDeadline(seat)) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now());
    // With `longest` at 1000 ms, a deadline in 250 ms waits 250, one in 5 s waits 1000 and one
    // already past waits 0. `longest` must not be negative.
    wait = std::clamp(left, std::chrono::milliseconds(0), longest);
  }
  (void)poll(watched.data(), watched.size(), static_cast<int>(wait.count()));
  // Runs whatever poll() reported, a timeout included, because deadlines need serving too and
  // reading a quiet socket does not block.
  serveSeat(seat);
}

std::unique_ptr<PeerLink> takeGuestLink(HostSeat& seat) {
  // Read before the link is taken out of the seat, while the guest's number is certain to be
  // there; without a guest the dereference below would be undefined. The frame reader moves along
  // with the socket, as it may already hold bytes that followed the handshake.
  const std::optional<ConnectionId> id = seat.guests.guestConnection();
  std::optional<SealedLink> link = seat.guests.takeGuestLink();
  const auto connection = seat.connections.find(*id);
  auto peer = std::make_unique<PeerLink>(std::move(connection->second.socket), *std::move(link),
                                         std::move(connection->second.frames));
  seat.connections.erase(connection);
  return peer;
}

}  // namespace karomatik::net
