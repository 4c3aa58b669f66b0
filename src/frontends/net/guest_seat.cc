/*
 * Runs the guest's seat as a state machine that does no input or output itself. The transport
 * reports connections, frames and closures, and the answers pile up in `outbox_` and `ended_`
 * until it drains them. A connection waits in `pending_` until `serve` judges its reply; the first
 * right code moves it into `guest_` and empties `code_`. From then on its frames go through the
 * sealed link.
 */
#include "frontends/net/guest_seat.h"

#include <algorithm>

#include "frontends/net/join_code.h"

namespace karomatik::net {

using State = PendingGuest::State;

std::chrono::milliseconds GuessPace::after(int wrongCodes) const {
  std::chrono::milliseconds wait = first;
  // Stops doubling once `longest` is reached, so a high count cannot overflow the wait. With the
  // defaults the 1st wrong code gives 500 ms, the 3rd 2000 ms, and the 7th would give 32000 ms,
  // which is cut to 30000.
  for (int i = 1; i < wrongCodes && wait < longest; ++i) wait *= 2;
  return std::min(wait, longest);
}

void GuestSeat::renewCode() {
  code_ = makeJoinCode();
}

std::size_t GuestSeat::repliesIn() const {
  return static_cast<std::size_t>(std::count_if(
      pending_.begin(), pending_.end(),
      [](const Pending& pending) { return pending.handshake.state() == State::ready; }));
}

void GuestSeat::connected(ConnectionId id, Clock::time_point now) {
  // The empty code matters on its own: after takeGuestLink there is no guest here, yet the seat
  // must stay closed until a code is set again.
  if (guest_ || code_.empty()) {
    send(id, turnAwayHello(HostStatus::taken), true);
    return;
  }
  if (pending_.size() >= kMostPendingGuests) {
    // New handshakes are appended at the back, so the first one still waiting is also the oldest.
    const auto silent = std::find_if(pending_.begin(), pending_.end(), [](const Pending& pending) {
      return pending.handshake.state() == State::waiting;
    });
    if (silent == pending_.end()) {
      send(id, turnAwayHello(HostStatus::busy), true);
      return;
    }
    // Comes before the erase, which invalidates `silent`.
    end(silent->id);
    pending_.erase(silent);
  }
  pending_.push_back(Pending{id, PendingGuest(code_.view(), now)});
  send(id, pending_.back().handshake.hello(), false);
}

void GuestSeat::received(ConnectionId id, std::string_view frame, Clock::time_point now) {
  if (guest_ && guest_->id == id) {
    if (std::optional<std::string> message = guest_->link.open(frame, now)) {
      guest_->inbox.push_back(*std::move(message));
    }
    return;
  }
  for (Pending& pending : pending_) {
    // The result can be ignored because a failure shows in the handshake's state, which dropFailed
    // sweeps after the loop; erasing inside the loop would break the iteration.
    if (pending.id == id) (void)pending.handshake.take(frame);
  }
  dropFailed();
}

void GuestSeat::receivedPart(ConnectionId id) {
  for (Pending& pending : pending_) {
    if (pending.id == id) (void)pending.handshake.moreBytes();
  }
  dropFailed();
}

void GuestSeat::closed(ConnectionId id) {
  if (guest_ && guest_->id == id) {
    // The guest stays in his seat, marked lost, until releaseGuest or takeGuestLink removes him,
    // so that guestLost() can report it.
    guest_->link.lose();
    return;
  }
  // The transport has already ended this connection, so it is not added to `ended_`.
  std::erase_if(pending_, [id](const Pending& pending) { return pending.id == id; });
  std::erase_if(outbox_, [id](const Outgoing& outgoing) { return outgoing.to == id; });
}

void GuestSeat::serve(Clock::time_point now) {
  for (Pending& pending : pending_) (void)pending.handshake.expire(now);
  dropFailed();
  judgeOne(now);
}

// Judges the oldest reply that is in, when the pace lets the host.
void GuestSeat::judgeOne(Clock::time_point now) {
  if (now < nextVerdict_) return;
  const auto ready = std::find_if(pending_.begin(), pending_.end(), [](const Pending& pending) {
    return pending.handshake.state() == State::ready;
  });
  if (ready == pending_.end()) return;
  // The id and the verdict are taken out first, since the erase destroys the handshake `ready`
  // points to.
  const ConnectionId id = ready->id;
  PendingGuest::Verdict verdict = ready->handshake.judge(now);
  pending_.erase(ready);
  if (!verdict.link) {
    send(id, std::move(verdict.answer), true);
    ++wrongCodes_;
    // The count never goes back to zero, not even for a new guest, so the pace keeps the length it
    // has reached.
    nextVerdict_ = now + pace_.after(wrongCodes_);
    return;
  }
  // Queued before `guest_` is set, and sendGuest does nothing without a guest, so the answer goes
  // out ahead of any sealed frame.
  send(id, std::move(verdict.answer), false);
  guest_.emplace(Guest{id, *std::move(verdict.link), {}});
  code_.clear();
  // The seat is taken: the other handshakes end here.
  for (const Pending& pending : pending_) end(pending.id);
  pending_.clear();
}

std::optional<Clock::time_point> GuestSeat::nextDeadline() const {
  std::optional<Clock::time_point> next;
  for (const Pending& pending : pending_) {
    // A reply that is in waits for the pace and no longer for its own deadline. The time returned
    // may already be past, which means serve has work now.
    const Clock::time_point due =
        pending.handshake.state() == State::ready ? nextVerdict_ : pending.handshake.deadline();
    next = next ? std::min(*next, due) : due;
  }
  if (guest_ && !guest_->link.lost()) {
    const Clock::time_point check = guest_->link.nextCheck();
    next = next ? std::min(*next, check) : check;
  }
  return next;
}

std::optional<ConnectionId> GuestSeat::guestConnection() const {
  if (!guest_) return std::nullopt;
  return guest_->id;
}

void GuestSeat::sendGuest(std::string_view message, Clock::time_point now) {
  if (!guest_) return;
  if (std::optional<std::string> frame = guest_->link.seal(message, now)) {
    send(guest_->id, *std::move(frame), false);
  }
}

std::optional<std::string> GuestSeat::takeGuestMessage() {
  if (!guest_ || guest_->inbox.empty()) return std::nullopt;
  std::string message = std::move(guest_->inbox.front());
  guest_->inbox.pop_front();
  return message;
}

void GuestSeat::keepGuestAlive(Clock::time_point now) {
  if (!guest_) return;
  if (std::optional<std::string> heartbeat = guest_->link.keepAlive(now)) {
    send(guest_->id, *std::move(heartbeat), false);
  }
}

void GuestSeat::releaseGuest() {
  if (!guest_) return;
  // Drops the frames still queued for him, so a last message must have been fetched with
  // nextOutgoing before the release.
  end(guest_->id);
  guest_.reset();
  renewCode();
}

std::optional<SealedLink> GuestSeat::takeGuestLink() {
  if (!guest_) return std::nullopt;
  // Moved out before the reset destroys it. Messages left in the inbox are lost with the reset,
  // and the connection is not listed as ended, so it stays open for the link's new owner.
  SealedLink link = std::move(guest_->link);
  guest_.reset();
  return link;
}

std::optional<GuestSeat::Outgoing> GuestSeat::nextOutgoing() {
  if (outbox_.empty()) return std::nullopt;
  Outgoing next = std::move(outbox_.front());
  outbox_.pop_front();
  return next;
}

std::vector<ConnectionId> GuestSeat::takeEnded() {
  std::vector<ConnectionId> taken;
  taken.swap(ended_);
  return taken;
}

void GuestSeat::send(ConnectionId to, std::string frame, bool last) {
  outbox_.push_back(Outgoing{to, std::move(frame), last});
}

// A connection ended without a last word: what was still to go to it is dropped too.
void GuestSeat::end(ConnectionId id) {
  std::erase_if(outbox_, [id](const Outgoing& outgoing) { return outgoing.to == id; });
  ended_.push_back(id);
}

// Ending a connection from inside the predicate works because `end` touches `outbox_` and `ended_`
// but not `pending_`, which is being erased from.
void GuestSeat::dropFailed() {
  std::erase_if(pending_, [this](const Pending& pending) {
    if (pending.handshake.state() != State::failed) return false;
    end(pending.id);
    return true;
  });
}

}  // namespace karomatik::net
