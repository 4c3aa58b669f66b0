#include "frontends/net/host_seat.h"

#include <poll.h>

#include <algorithm>

#include "frontends/net/join_code.h"

namespace karomatik::net {
namespace {

using State = PendingGuest::State;

void admit(HostSeat& seat, UniqueFd connection) {
  if (seat.guest || seat.code.empty()) {
    turnAway(std::move(connection), HostStatus::taken);
    return;
  }
  if (seat.pending.size() >= kMostPendingGuests) {
    const auto silent = std::ranges::find_if(
        seat.pending, [](const auto& pending) { return pending->state() == State::waiting; });
    if (silent == seat.pending.end()) {
      turnAway(std::move(connection), HostStatus::busy);
      return;
    }
    seat.pending.erase(silent);
  }
  seat.pending.push_back(std::make_unique<PendingGuest>(std::move(connection), seat.code.view()));
}

// Judges the oldest reply that is in, when the pace lets the host.
void judgeOne(HostSeat& seat) {
  const Clock::time_point now = Clock::now();
  if (now < seat.nextVerdict) return;
  const auto ready = std::ranges::find_if(
      seat.pending, [](const auto& pending) { return pending->state() == State::ready; });
  if (ready == seat.pending.end()) return;
  std::unique_ptr<PeerLink> link = (*ready)->judge();
  seat.pending.erase(ready);
  if (!link) {
    ++seat.wrongCodes;
    seat.nextVerdict = now + seat.pace.after(seat.wrongCodes);
    return;
  }
  seat.guest = std::move(link);
  seat.code.clear();
  // The seat is taken: the other handshakes end here.
  seat.pending.clear();
}

}  // namespace

std::chrono::milliseconds GuessPace::after(int wrongCodes) const {
  std::chrono::milliseconds wait = first;
  for (int i = 1; i < wrongCodes && wait < longest; ++i) wait *= 2;
  return std::min(wait, longest);
}

void renewCode(HostSeat& seat) {
  seat.code = makeJoinCode();
}

void watchSeat(const HostSeat& seat, std::vector<int>& fds) {
  for (const UniqueFd& listener : seat.listeners.sockets) fds.push_back(listener.get());
  for (const auto& pending : seat.pending) fds.push_back(pending->fd());
}

std::optional<Clock::time_point> nextSeatDeadline(const HostSeat& seat) {
  std::optional<Clock::time_point> next;
  for (const auto& pending : seat.pending) {
    const Clock::time_point due =
        pending->state() == State::ready ? seat.nextVerdict : pending->deadline();
    next = next ? std::min(*next, due) : due;
  }
  return next;
}

void serveSeat(HostSeat& seat) {
  for (const UniqueFd& listener : seat.listeners.sockets) {
    while (std::optional<UniqueFd> connection = acceptFrom(listener.get())) {
      admit(seat, *std::move(connection));
    }
  }
  std::erase_if(seat.pending,
                [](const auto& pending) { return pending->advance() == State::failed; });
  judgeOne(seat);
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
    wait = std::clamp(left, std::chrono::milliseconds(0), longest);
  }
  (void)poll(watched.data(), watched.size(), static_cast<int>(wait.count()));
  serveSeat(seat);
}

}  // namespace karomatik::net
