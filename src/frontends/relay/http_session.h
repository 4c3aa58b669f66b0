// A client's connection before any upgrade: its TLS handshake when the relay has TLS, then
// requests within the handshake deadline, each answered with a file of the site (with the
// site's headers) or an error, until one asks to upgrade to a channel's WebSocket.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <memory>

#include "frontends/relay/relay_state.h"

namespace karomatik::relay {

// Serves the connection `socket` (of `admission`), over TLS under `tls` when there is one.
void runHttpSession(boost::asio::ip::tcp::socket socket, RelayState& state,
                    std::unique_ptr<Admission> admission, boost::asio::ssl::context* tls);

}  // namespace karomatik::relay
