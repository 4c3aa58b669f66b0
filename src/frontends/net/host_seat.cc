/*
 * Admits one guest in steps that the host repeats after each wait. watchSeat and nextSeatDeadline
 * tell the wait which sockets and which time matter; serveSeat then accepts connections, advances
 * the handshakes and updates the HostSeat that all three share.
 */
#include "frontends/net/host_seat.h"

#include <algorithm>

namespace karomatik::net {

void watchSeat(const HostSeat& seat, std::vector<int>& fds) {
  for (const UniqueFd& listener : seat.listeners.sockets) fds.push_back(listener.get());
  for (const auto& pending : seat.pending) fds.push_back(pending->fd());
}

std::optional<Clock::time_point> nextSeatDeadline(const HostSeat& seat) {
  std::optional<Clock::time_point> next;
  for (const auto& pending : seat.pending) {
    next = next ? std::min(*next, pending->deadline()) : pending->deadline();
  }
  return next;
}

void serveSeat(HostSeat& seat) {
  for (const UniqueFd& listener : seat.listeners.sockets) {
    // Empties the listener's queue, so one wake-up can take several connections.
    while (std::optional<UniqueFd> connection = acceptFrom(listener.get())) {
      if (seat.guest || seat.pending.size() >= kMostPendingGuests) {
        turnAway(*std::move(connection), HostStatus::busy);
      } else {
        seat.pending.push_back(std::make_unique<PendingGuest>(*std::move(connection), seat.secret));
      }
    }
  }
  for (std::size_t i = 0; i < seat.pending.size();) {
    // Worked out anew for each handshake: with two wrong codes counted, 2 + 1 >= 3, so another one
    // here would be the last.
    const bool lastChance = seat.wrongCodes + 1 >= kMostWrongCodes;
    Admitted admitted = seat.pending[i]->advance(lastChance);
    if (admitted.admission == Admission::waiting) {
      ++i;
      continue;
    }
    // The erase moves the next handshake to i, so i must not advance.
    seat.pending.erase(seat.pending.begin() + static_cast<std::ptrdiff_t>(i));
    if (admitted.admission == Admission::accepted) {
      seat.guest = std::move(admitted.link);
      // The seat is taken: the other handshakes end here.
      seat.pending.clear();
      return;
    }
    if (admitted.admission == Admission::wrongCode && ++seat.wrongCodes >= kMostWrongCodes) {
      seat.listeners.sockets.clear();
      seat.pending.clear();
      return;
    }
  }
}

}  // namespace karomatik::net
