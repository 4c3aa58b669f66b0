// Carries one side of a game's connection over a relay, so that the game speaks its own
// handshake and messages as over TCP: the bridge keeps a WebSocket to the relay's channel and
// a loopback connection to the game, sends every frame the game writes as one binary message
// and gives the game every message received as a frame again. The host's bridge connects to
// the game's listener each time a guest comes (and drops that connection when he goes, or
// has the relay drop the guest when the game ends it); the guest's game talks to its bridge
// over a socket pair. When the relay's connection ends, so does the game's, which then sees
// its peer lost.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "frontends/net/socket.h"
#include "frontends/relay_link/relay_link.h"

namespace karomatik::relay {

class RelayBridge {
 public:
  // Host: opens the link's channel and connects to `game` for each guest. Guest: joins it,
  // with the game's connection ready to take (takeGame()). Waits until the
  // channel is open or joined, up to `limit`; throws std::runtime_error (one German line)
  // when the relay cannot be reached or refuses.
  static std::unique_ptr<RelayBridge> host(const RelayLink& link, const net::Endpoint& game,
                                           std::chrono::milliseconds limit);
  static std::unique_ptr<RelayBridge> guest(const RelayLink& link, std::chrono::milliseconds limit);
  virtual ~RelayBridge() = default;

  // The guest's game's end of its connection (non-blocking), once; invalid after that and
  // for a host.
  [[nodiscard]] virtual net::UniqueFd takeGame() = 0;
  // The close code the relay ended the channel's connection with; 0 while it lasts or when
  // it ended without one.
  [[nodiscard]] virtual unsigned closeCode() const = 0;
};

// What a close code of the relay means to a player, as one German line; empty for none.
[[nodiscard]] std::string relayEndText(unsigned closeCode);

}  // namespace karomatik::relay
