// A game's connection after its handshake, without its transport: every message sealed on
// the way out and opened on the way in, a heartbeat due after quiet, and a peer that is
// silent too long or sends what does not open counted as lost. The times are passed in.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/net/secure_stream.h"

namespace karomatik::net {

using Clock = std::chrono::steady_clock;

// A heartbeat goes out after this much quiet; a peer heard from for longer than the limit is
// gone (so a lost peer is noticed within ten seconds).
inline constexpr std::chrono::milliseconds kHeartbeatEvery{2000};
inline constexpr std::chrono::milliseconds kSilenceLimit{7000};

class SealedLink {
 public:
  // Takes the streams of the handshake that ended at `now`.
  SealedLink(std::unique_ptr<Sealer> sealer, std::unique_ptr<Opener> opener, Clock::time_point now);

  [[nodiscard]] bool lost() const { return lost_; }
  // Counts the peer as gone (his connection ended or took nothing).
  void lose() { lost_ = true; }

  // The frame that carries `message`, sent at `now`; nothing once lost.
  [[nodiscard]] std::optional<std::string> seal(std::string_view message, Clock::time_point now);
  // The message in `frame`, received at `now`: nothing for a heartbeat, and nothing (the peer
  // lost) for a frame that does not open or holds no message of the game's.
  [[nodiscard]] std::optional<std::string> open(std::string_view frame, Clock::time_point now);
  // The heartbeat's frame when one is due at `now`; a peer silent too long is lost.
  [[nodiscard]] std::optional<std::string> keepAlive(Clock::time_point now);
  // When keepAlive has something to do next.
  [[nodiscard]] Clock::time_point nextCheck() const;

 private:
  std::unique_ptr<Sealer> sealer_;
  std::unique_ptr<Opener> opener_;
  Clock::time_point lastSent_;
  Clock::time_point lastHeard_;
  bool lost_ = false;
};

}  // namespace karomatik::net
