// A connection after its handshake: sealed messages both ways, a heartbeat while nothing else
// is sent, and a peer that is silent too long, sends what does not open or breaks the framing
// counted as lost at once.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/net/frames.h"
#include "frontends/net/secure_stream.h"
#include "frontends/net/socket.h"

namespace karomatik::net {

// A heartbeat goes out after this much quiet; a peer heard from for longer than the limit is
// gone (so a lost peer is noticed within ten seconds).
inline constexpr std::chrono::milliseconds kHeartbeatEvery{2000};
inline constexpr std::chrono::milliseconds kSilenceLimit{7000};
// How long a write may wait for room before the peer counts as gone.
inline constexpr std::chrono::milliseconds kWriteLimit{3000};

class PeerLink {
 public:
  // Takes over `socket`, the streams of the handshake and the bytes it read past its end.
  PeerLink(UniqueFd socket, std::unique_ptr<Sealer> sealer, std::unique_ptr<Opener> opener,
           FrameReader frames);

  [[nodiscard]] int fd() const { return socket_.get(); }
  [[nodiscard]] bool lost() const { return lost_; }

  // Seals and sends `message`; a peer that cannot take it is lost.
  void send(std::string_view message);
  // Reads what the socket has, without waiting, and opens every whole frame in it.
  void receive();
  // The oldest message received and not yet taken.
  [[nodiscard]] std::optional<std::string> takeMessage();
  // Sends a heartbeat when one is due and finds a peer silent too long lost.
  void keepAlive();
  // When keepAlive has something to do next.
  [[nodiscard]] Clock::time_point nextCheck() const;

 private:
  void loseConnection();

  UniqueFd socket_;
  std::unique_ptr<Sealer> sealer_;
  std::unique_ptr<Opener> opener_;
  FrameReader frames_;
  std::deque<std::string> inbox_;
  Clock::time_point lastSent_;
  Clock::time_point lastHeard_;
  bool lost_ = false;
};

}  // namespace karomatik::net
