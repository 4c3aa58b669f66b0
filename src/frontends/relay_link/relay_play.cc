#include "frontends/relay_link/relay_play.h"

#include <sodium.h>

#include <memory>

#include "frontends/net/net_play.h"
#include "frontends/relay_link/relay_bridge.h"

namespace karomatik::relay {
namespace {

// How long a bridge waits for the relay to open or join the channel.
constexpr std::chrono::seconds kRelayLimit{10};

}  // namespace

int hostRelayGame(const RelayLink& relay, ScreenStyle style) {
  RelayLink link = relay;
  randombytes_buf(link.channel.data(), link.channel.size());
  std::unique_ptr<RelayBridge> bridge;
  // The game listens on loopback alone, at a port of the system's choice: its guest comes
  // through the bridge.
  return net::hostNetworkGame(
      net::Endpoint{"127.0.0.1", 0}, style, [&bridge, &link](const net::Endpoint& listening) {
        bridge = RelayBridge::host(link, listening, kRelayLimit);
        // The page's link takes the code after a dash (the host writes it there).
        return net::GuestRoute{linkText(link, false), linkText(link, false) + "-"};
      });
}

int joinRelayGame(const RelayLink& link, std::optional<int> codeFd) {
  std::unique_ptr<RelayBridge> bridge;
  // The bridge's one connection: a second attempt (after a busy host) finds none.
  return net::joinNetworkGame(
      net::JoinRoute{linkText(link, false),
                     [&bridge, &link](net::Clock::time_point) -> std::optional<net::UniqueFd> {
                       if (!bridge) bridge = RelayBridge::guest(link, kRelayLimit);
                       net::UniqueFd game = bridge->takeGame();
                       if (!game.valid()) return std::nullopt;
                       return game;
                     }},
      codeFd);
}

}  // namespace karomatik::relay
