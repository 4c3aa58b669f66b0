// The handshake run over a fresh connection, on either side, each wait bounded: the host
// judges a guest's reply when his seat lets him (see host_seat.h), the guest joins with the
// code and believes the host only once the host has confirmed the session key too.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "frontends/net/handshake.h"
#include "frontends/net/peer_link.h"
#include "frontends/net/socket.h"

namespace karomatik::net {

// How long the host waits for a new connection's reply before he drops it.
inline constexpr std::chrono::milliseconds kFirstMessageLimit{1000};
// How long the guest waits for the hello, and for the verdict, which a host that has seen
// wrong codes holds back for up to half a minute (host_seat.h).
inline constexpr std::chrono::milliseconds kHelloLimit{5000};
inline constexpr std::chrono::milliseconds kVerdictLimit{40000};

// The host's side of one handshake, moved on whenever its socket has something, so that a
// guest who is slow or silent holds up nothing else. Anything malformed, late or of another
// version fails without an answer.
class PendingGuest {
 public:
  enum class State { waiting, ready, failed };

  // Sends the hello for a guest with `code`; a fresh connection takes it at once.
  PendingGuest(UniqueFd socket, std::string_view code);

  [[nodiscard]] int fd() const { return socket_.get(); }
  // When the reply must have come; the far future once it has.
  [[nodiscard]] Clock::time_point deadline() const;
  [[nodiscard]] State state() const { return state_; }
  // Reads what has come, without waiting: ready once a well-formed reply is in; failed when
  // the guest breaks the framing, leaves, sends more or is late.
  State advance();
  // Judges the reply, sending the answer: the guest's link when he proved the code, else
  // nothing (he was told "wrong code"). Requires: state() == ready.
  [[nodiscard]] std::unique_ptr<PeerLink> judge();

 private:
  UniqueFd socket_;
  HostHandshake handshake_;
  Clock::time_point deadline_;
  FrameReader frames_;
  State state_ = State::waiting;
};

// Says hello with `status` (busy or taken) and closes the connection.
void turnAway(UniqueFd socket, HostStatus status);

struct Joined {
  JoinFailure failure = JoinFailure::noAnswer;
  std::unique_ptr<PeerLink> link;  // when none failed
};
// Runs the guest's side of the handshake with `code`.
[[nodiscard]] Joined joinHost(UniqueFd socket, std::string_view code);
// A fresh connection to the host, tried until the time given; nothing when none can be made.
using Connector = std::function<std::optional<UniqueFd>(Clock::time_point giveUp)>;
// Connects with `connect` and joins with `code`, trying again every 200 ms while the host
// answers "busy", until `giveUp`; nothing when no connection could be made.
[[nodiscard]] std::optional<Joined> joinRetryingBusy(const Connector& connect,
                                                     std::string_view code,
                                                     Clock::time_point giveUp);
// The same at `endpoint` over TCP.
[[nodiscard]] std::optional<Joined> joinRetryingBusy(const Endpoint& endpoint,
                                                     std::string_view code,
                                                     Clock::time_point giveUp);

}  // namespace karomatik::net
