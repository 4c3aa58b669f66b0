// The host's side of one handshake with a connecting guest, without its transport: the hello
// to send, the guest's one reply taken, and the verdict once the host's seat lets him judge
// it. Anything malformed, late, of another version, or more than the one reply fails without
// an answer.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/net/handshake.h"
#include "frontends/net/sealed_link.h"

namespace karomatik::net {

// How long the host waits for a new connection's reply before he drops it.
inline constexpr std::chrono::milliseconds kFirstMessageLimit{1000};

class PendingGuest {
 public:
  enum class State { waiting, ready, failed };

  // A guest who connected at `now` and is to prove `code`; hello() is his first frame.
  PendingGuest(std::string_view code, Clock::time_point now);

  [[nodiscard]] const std::string& hello() const { return handshake_.hello(); }
  [[nodiscard]] State state() const { return state_; }
  // When the reply must have come; the far future once it has.
  [[nodiscard]] Clock::time_point deadline() const;
  // Takes a frame of the guest's: his reply (ready) or anything else (failed).
  State take(std::string_view frame);
  // Bytes came that are no whole frame yet: a guest who has replied is to send nothing more.
  State moreBytes();
  // A guest who has not replied by the deadline fails at `now`.
  State expire(Clock::time_point now);
  void fail() { state_ = State::failed; }

  // The verdict on the reply: the answer to send and, when the guest proved the code, his
  // link. Requires: state() == ready; failed afterwards.
  struct Verdict {
    std::string answer;
    std::optional<SealedLink> link;
  };
  [[nodiscard]] Verdict judge(Clock::time_point now);

 private:
  HostHandshake handshake_;
  Clock::time_point deadline_;
  State state_ = State::waiting;
};

}  // namespace karomatik::net
