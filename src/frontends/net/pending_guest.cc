/*
 * Takes one handshake from waiting to ready on a good reply, and to failed on anything else; no
 * method here leads out of failed.
 */
#include "frontends/net/pending_guest.h"

namespace karomatik::net {

PendingGuest::PendingGuest(std::string_view code, Clock::time_point now)
    : handshake_(code), deadline_(now + kFirstMessageLimit) {}

Clock::time_point PendingGuest::deadline() const {
  return state_ == State::waiting ? deadline_ : Clock::time_point::max();
}

// A second frame finds the state no longer waiting, so it fails even a guest who was ready.
PendingGuest::State PendingGuest::take(std::string_view frame) {
  if (state_ == State::waiting && handshake_.takeReply(frame)) {
    state_ = State::ready;
  } else {
    state_ = State::failed;
  }
  return state_;
}

PendingGuest::State PendingGuest::moreBytes() {
  if (state_ == State::ready) state_ = State::failed;
  return state_;
}

PendingGuest::State PendingGuest::expire(Clock::time_point now) {
  if (state_ == State::waiting && now >= deadline_) state_ = State::failed;
  return state_;
}

PendingGuest::Verdict PendingGuest::judge(Clock::time_point now) {
  // Set before either return, so the guest is failed whether the verdict brings him a link or not.
  state_ = State::failed;
  if (!handshake_.guestKnowsCode()) return {HostHandshake::wrongCodeAnswer(), std::nullopt};
  SecureChannel channel;
  std::string answer = handshake_.accept(channel);
  return {std::move(answer), SealedLink(std::move(channel.sealer), std::move(channel.opener), now)};
}

}  // namespace karomatik::net
