/*
 * Exchanges sealed messages with the other side over one socket. SealedLink seals and opens them,
 * FrameReader finds where frames end, and this class moves the bytes and keeps opened messages in
 * `inbox_` until takeMessage collects them. Nothing arrives unless receive() is called. Failed
 * writes, broken frames and a closed socket all lead to loseConnection, which marks the link lost
 * and gives up the socket together.
 */
#include "frontends/net/peer_link.h"

namespace karomatik::net {

PeerLink::PeerLink(UniqueFd socket, std::unique_ptr<Sealer> sealer, std::unique_ptr<Opener> opener,
                   FrameReader frames)
    : PeerLink(std::move(socket), SealedLink(std::move(sealer), std::move(opener), Clock::now()),
               std::move(frames)) {}

// Reads once right away: frames already in `frames_` would not make the socket readable, so a
// caller waiting on it might not learn of them.
PeerLink::PeerLink(UniqueFd socket, SealedLink link, FrameReader frames)
    : socket_(std::move(socket)), link_(std::move(link)), frames_(std::move(frames)) {
  // Frames that came together with the end of the handshake.
  receive();
}

void PeerLink::send(std::string_view message) {
  const std::optional<std::string> sealed = link_.seal(message, Clock::now());
  // Without a sealed text the message is dropped silently; the caller gets no result either way.
  if (!sealed) return;
  if (!writeAll(socket_.get(), frameOf(*sealed), Clock::now() + kWriteLimit)) loseConnection();
}

void PeerLink::receive() {
  // After a loss the socket has been reset and must not be read.
  if (lost()) return;
  std::string bytes;
  const bool open = readWaiting(socket_.get(), bytes);
  frames_.add(bytes);
  while (std::optional<std::string> frame = frames_.next()) {
    std::optional<std::string> message = link_.open(*frame, Clock::now());
    // Opening a frame can itself lose the link. The frames behind it are then discarded, while
    // messages already in `inbox_` can still be taken.
    if (lost()) {
      loseConnection();
      return;
    }
    if (message) inbox_.push_back(*std::move(message));
  }
  // Checked after the loop, so whole frames that came just before the close are still delivered.
  if (frames_.broken() || !open) loseConnection();
}

std::optional<std::string> PeerLink::takeMessage() {
  if (inbox_.empty()) return std::nullopt;
  std::string message = std::move(inbox_.front());
  inbox_.pop_front();
  return message;
}

void PeerLink::keepAlive() {
  if (const std::optional<std::string> heartbeat = link_.keepAlive(Clock::now())) {
    if (!writeAll(socket_.get(), frameOf(*heartbeat), Clock::now() + kWriteLimit)) {
      loseConnection();
    }
  }
  // The link can be lost without a failed write, and in that case this line is what gives up the
  // socket.
  if (lost()) socket_.reset();
}

Clock::time_point PeerLink::nextCheck() const {
  return link_.nextCheck();
}

void PeerLink::loseConnection() {
  link_.lose();
  socket_.reset();
}

}  // namespace karomatik::net
