// One relay instance on one thread: it accepts connections on its address (admitting each
// against the limits per address and the memory budget) and hands them to their sessions.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <memory>
#include <optional>

#include "frontends/relay/relay_state.h"

namespace karomatik::relay {

class RelayServer {
 public:
  // Listens as `settings` say; throws std::runtime_error (one line) when it cannot, or when
  // the TLS certificate or key do not load.
  RelayServer(boost::asio::io_context& io, const RelaySettings& settings);

  // Pairs with other instances through `remote` from now on (it must outlive the server).
  void pairThrough(RemotePairing& remote) { state_.remote = &remote; }
  // Starts accepting; the connections then run on `io`.
  void start();
  [[nodiscard]] boost::asio::ip::tcp::endpoint endpoint() const {
    return acceptor_.local_endpoint();
  }
  [[nodiscard]] bool tls() const { return tls_.has_value(); }
  [[nodiscard]] RelayState& state() { return state_; }

 private:
  void acceptNext();

  RelayState state_;
  std::optional<boost::asio::ssl::context> tls_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer pause_;
};

}  // namespace karomatik::relay
