// What the host holds for his guest's seat, without sockets or a clock of its own: the join
// code valid now, the handshakes under way, the wrong codes so far and the guest who joined.
// Connections are numbers the transport gives; frames come in whole, the frames to send and
// the connections to end go out, the time is passed in. The terminal host and the page's
// host both run their guest's seat on this.
//
// Wrong codes never close anything: the host judges one reply at a time, and after each wrong
// code the next waits longer (the wait is shared by all connections, so that at most some
// three thousand codes a day can be tried). A connection must send its reply within a second;
// when every handshake slot is in use, a new connection takes the slot of the oldest that has
// not replied yet. The code is spent once a guest is in: connections are then turned away
// until the seat is released and a fresh code made for the next guest.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/net/pending_guest.h"
#include "frontends/net/sealed_link.h"
#include "frontends/net/secret.h"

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

using ConnectionId = std::uint64_t;

class GuestSeat {
 public:
  // A frame for a connection; `last`: the connection is ended once it is sent.
  struct Outgoing {
    ConnectionId to = 0;
    std::string frame;
    bool last = false;
  };

  explicit GuestSeat(GuessPace pace = {}) : pace_(pace) {}

  // A fresh join code for the next guest; setCode: `code` instead (a join code).
  void renewCode();
  void setCode(std::string_view code) { code_.assign(code); }
  // Empty while a guest plays.
  [[nodiscard]] std::string_view code() const { return code_.view(); }
  [[nodiscard]] int wrongCodes() const { return wrongCodes_; }
  [[nodiscard]] std::size_t pendingCount() const { return pending_.size(); }
  // Replies in and waiting for their verdict; no verdict is given before nextVerdict().
  [[nodiscard]] std::size_t repliesIn() const;
  [[nodiscard]] Clock::time_point nextVerdict() const { return nextVerdict_; }

  // A connection came at `now`: he is sent the hello, or turned away while the seat is taken
  // or every slot holds a reply.
  void connected(ConnectionId id, Clock::time_point now);
  // A whole frame of connection `id` came at `now`.
  void received(ConnectionId id, std::string_view frame, Clock::time_point now);
  // Bytes of `id` came that make no whole frame yet.
  void receivedPart(ConnectionId id);
  // The transport ended connection `id` (it closed, broke its framing or took no write).
  void closed(ConnectionId id);
  // Drops handshakes past their deadline and judges the oldest reply in, when the pace lets
  // the host: the first guest who proves the code takes the seat and spends the code.
  void serve(Clock::time_point now);
  // The earliest time the seat has something to do without a connection's word: a reply due,
  // a verdict the pace allows, the guest's heartbeat or silence.
  [[nodiscard]] std::optional<Clock::time_point> nextDeadline() const;

  // The guest who joined, while his link holds; his connection.
  [[nodiscard]] bool guestIn() const { return guest_.has_value(); }
  [[nodiscard]] bool guestLost() const { return guest_ && guest_->link.lost(); }
  [[nodiscard]] std::optional<ConnectionId> guestConnection() const;
  // Sends the guest `message` at `now`.
  void sendGuest(std::string_view message, Clock::time_point now);
  // The oldest message of the guest's not yet taken (heartbeats are not kept).
  [[nodiscard]] std::optional<std::string> takeGuestMessage();
  // A heartbeat when one is due at `now`; a guest silent too long is lost.
  void keepGuestAlive(Clock::time_point now);
  // The guest is gone: his connection is ended, and a fresh code lets the next one in.
  void releaseGuest();
  // The guest's link, taken out of the seat with his connection (for a transport that speaks
  // to him without a game); the seat stays spent.
  [[nodiscard]] std::optional<SealedLink> takeGuestLink();

  // The next frame to send, oldest first.
  [[nodiscard]] std::optional<Outgoing> nextOutgoing();
  // The connections the seat ended (a handshake failed, a slot given to a newer connection)
  // that have no frame left to send; the transport closes them.
  [[nodiscard]] std::vector<ConnectionId> takeEnded();

 private:
  struct Pending {
    ConnectionId id;
    PendingGuest handshake;
  };
  struct Guest {
    ConnectionId id;
    SealedLink link;
    std::deque<std::string> inbox;
  };

  void send(ConnectionId to, std::string frame, bool last);
  void end(ConnectionId id);
  void dropFailed();
  void judgeOne(Clock::time_point now);

  GuessPace pace_;
  SecretText code_;
  int wrongCodes_ = 0;
  Clock::time_point nextVerdict_{};  // no reply is judged before
  std::vector<Pending> pending_;     // oldest first
  std::optional<Guest> guest_;
  std::deque<Outgoing> outbox_;
  std::vector<ConnectionId> ended_;
};

}  // namespace karomatik::net
