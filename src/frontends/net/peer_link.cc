/*
 * Carries whole messages over one connection and decides when the peer is gone. receive turns
 * bytes into frames, opens them in order and queues the results for takeMessage; send goes the
 * other way. Loss is final: loseConnection closes the socket, after which send, receive and
 * keepAlive do nothing, while messages already queued can still be taken.
 */
#include "frontends/net/peer_link.h"

#include <algorithm>

#include "frontends/net/game_messages.h"

namespace karomatik::net {

// lastHeard_ copies lastSent_, so lastSent_ must stay declared before it.
PeerLink::PeerLink(UniqueFd socket, std::unique_ptr<Sealer> sealer, std::unique_ptr<Opener> opener,
                   FrameReader frames)
    : socket_(std::move(socket)),
      sealer_(std::move(sealer)),
      opener_(std::move(opener)),
      frames_(std::move(frames)),
      lastSent_(Clock::now()),
      lastHeard_(lastSent_) {
  // Frames that came together with the end of the handshake.
  receive();
}

void PeerLink::send(std::string_view message) {
  if (lost_) return;
  if (!writeAll(socket_.get(), frameOf(sealer_->seal(message)), Clock::now() + kWriteLimit)) {
    loseConnection();
    return;
  }
  lastSent_ = Clock::now();
}

void PeerLink::receive() {
  if (lost_) return;
  std::string bytes;
  const bool open = readWaiting(socket_.get(), bytes);
  if (!bytes.empty()) {
    lastHeard_ = Clock::now();
    frames_.add(bytes);
  }
  // Runs even when the peer has closed, so whole frames that came before the end are still
  // delivered.
  while (std::optional<std::string> frame = frames_.next()) {
    std::optional<std::string> message = opener_->open(*frame);
    if (!message || !kindOf(*message)) {
      loseConnection();
      return;
    }
    if (kindOf(*message) == MessageKind::heartbeat) continue;
    inbox_.push_back(*std::move(message));
  }
  if (frames_.broken() || !open) loseConnection();
}

std::optional<std::string> PeerLink::takeMessage() {
  if (inbox_.empty()) return std::nullopt;
  std::string message = std::move(inbox_.front());
  inbox_.pop_front();
  return message;
}

void PeerLink::keepAlive() {
  if (lost_) return;
  const Clock::time_point now = Clock::now();
  if (now - lastHeard_ >= kSilenceLimit) {
    loseConnection();
    return;
  }
  if (now - lastSent_ >= kHeartbeatEvery) send(bareMessage(MessageKind::heartbeat));
}

Clock::time_point PeerLink::nextCheck() const {
  // With both times at 0 s, the heartbeat is due at 2 s and silence counts as loss at 7 s.
  return std::min(lastSent_ + kHeartbeatEvery, lastHeard_ + kSilenceLimit);
}

void PeerLink::loseConnection() {
  lost_ = true;
  socket_.reset();
}

}  // namespace karomatik::net
