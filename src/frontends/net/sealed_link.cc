/*
 * Ties the two streams to the times of the last send and the last frame heard: seal and open move
 * these on, keepAlive and nextCheck measure from them, and a lost link seals and opens nothing
 * more.
 */
#include "frontends/net/sealed_link.h"

#include <algorithm>

#include "frontends/net/game_messages.h"

namespace karomatik::net {

SealedLink::SealedLink(std::unique_ptr<Sealer> sealer, std::unique_ptr<Opener> opener,
                       Clock::time_point now)
    : sealer_(std::move(sealer)), opener_(std::move(opener)), lastSent_(now), lastHeard_(now) {}

std::optional<std::string> SealedLink::seal(std::string_view message, Clock::time_point now) {
  if (lost_) return std::nullopt;
  lastSent_ = now;
  return sealer_->seal(message);
}

std::optional<std::string> SealedLink::open(std::string_view frame, Clock::time_point now) {
  if (lost_) return std::nullopt;
  lastHeard_ = now;
  std::optional<std::string> message = opener_->open(frame);
  if (!message || !kindOf(*message)) {
    lost_ = true;
    return std::nullopt;
  }
  if (kindOf(*message) == MessageKind::heartbeat) return std::nullopt;
  return message;
}

std::optional<std::string> SealedLink::keepAlive(Clock::time_point now) {
  if (lost_) return std::nullopt;
  // Silence is tested first: a peer 7000 ms quiet is lost, and gets no heartbeat even if one is
  // due.
  if (now - lastHeard_ >= kSilenceLimit) {
    lost_ = true;
    return std::nullopt;
  }
  if (now - lastSent_ < kHeartbeatEvery) return std::nullopt;
  // Going through seal moves lastSent_ on, so the next heartbeat is 2000 ms away.
  return seal(bareMessage(MessageKind::heartbeat), now);
}

Clock::time_point SealedLink::nextCheck() const {
  return std::min(lastSent_ + kHeartbeatEvery, lastHeard_ + kSilenceLimit);
}

}  // namespace karomatik::net
