// A connection after its handshake over a socket: the sealed link's messages both ways, and a
// peer that breaks the framing, cannot take a write or closes counted as lost at once.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/net/frames.h"
#include "frontends/net/sealed_link.h"
#include "frontends/net/secure_stream.h"
#include "frontends/net/socket.h"

namespace karomatik::net {

// How long a write may wait for room before the peer counts as gone.
inline constexpr std::chrono::milliseconds kWriteLimit{3000};

class PeerLink {
 public:
  // Takes over `socket`, the streams of the handshake and the bytes it read past its end.
  PeerLink(UniqueFd socket, std::unique_ptr<Sealer> sealer, std::unique_ptr<Opener> opener,
           FrameReader frames);
  PeerLink(UniqueFd socket, SealedLink link, FrameReader frames);

  [[nodiscard]] int fd() const { return socket_.get(); }
  [[nodiscard]] bool lost() const { return link_.lost(); }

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
  SealedLink link_;
  FrameReader frames_;
  std::deque<std::string> inbox_;
};

}  // namespace karomatik::net
