/*
 * Sets up TLS and the listening socket in the constructor, so that a bad setting throws before
 * start, and then runs a chain of accepts with one pending at a time. Each accepted socket must
 * win an Admission from the shared state before an HTTP session takes both. The handlers hold a
 * bare this, so the server must outlive them.
 */
#include "frontends/relay/relay_server.h"

#include <boost/asio/ip/address.hpp>
#include <stdexcept>

#include "frontends/relay/http_session.h"
#include "frontends/relay/site_files.h"

namespace karomatik::relay {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

// Parses a numeric address only and looks up no names: "localhost" is refused.
tcp::endpoint endpointOf(const RelaySettings& settings) {
  boost::system::error_code error;
  const auto address = asio::ip::make_address(settings.address, error);
  if (error) throw std::runtime_error("keine IP-Adresse: " + settings.address);
  return {address, settings.port};
}

}  // namespace

RelayServer::RelayServer(asio::io_context& io, const RelaySettings& settings)
    : state_(settings), acceptor_(io), pause_(io) {
  state_.securityPolicy = contentSecurityPolicy(settings.relayOrigin);
  if (!settings.tlsCert.empty()) {
    tls_.emplace(asio::ssl::context::tls_server);
    // With these versions off, TLS 1.2 is the oldest a client can negotiate.
    tls_->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                      asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                      asio::ssl::context::no_tlsv1_1 | asio::ssl::context::single_dh_use);
    boost::system::error_code error;
    tls_->use_certificate_chain_file(settings.tlsCert, error);
    if (error) throw std::runtime_error("Zertifikat nicht lesbar: " + settings.tlsCert);
    tls_->use_private_key_file(settings.tlsKey, asio::ssl::context::pem, error);
    if (error) throw std::runtime_error("Schlüssel nicht lesbar: " + settings.tlsKey);
  }
  const auto endpoint = endpointOf(settings);
  boost::system::error_code error;
  acceptor_.open(endpoint.protocol(), error);
  // Each step runs only if the one before succeeded, so `error` keeps the first failure for the
  // message. The address option must be set before bind to have an effect on it.
  if (!error) acceptor_.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error) acceptor_.bind(endpoint, error);
  if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    throw std::runtime_error("kann nicht auf " + settings.address + ":" +
                             std::to_string(settings.port) + " lauschen: " + error.message());
  }
}

void RelayServer::start() {
  acceptNext();
}

void RelayServer::acceptNext() {
  acceptor_.async_accept([this](boost::system::error_code error, tcp::socket socket) {
    // The acceptor was cancelled or closed: the chain ends here without touching a member.
    if (error == asio::error::operation_aborted) return;
    if (error) {
      // Out of file descriptors, say: the connection waits in the backlog, and the relay
      // tries again in a moment rather than at once and forever.
      pause_.expires_after(std::chrono::milliseconds(100));
      pause_.async_wait([this](boost::system::error_code waited) {
        if (!waited) acceptNext();
      });
      return;
    }
    boost::system::error_code ignored;
    // A client may be gone already; the call then sets the error, and the admission taken for the
    // placeholder address is given back when the handler returns.
    const auto peer = socket.remote_endpoint(ignored);
    auto admission = Admission::of(state_, peer.address().to_string());
    // An address past its limit, or a relay whose memory is spent, is not served at all.
    if (admission && !ignored) {
      // The session owns the admission from here, so the address's count and the budget stay
      // charged while it keeps it.
      runHttpSession(std::move(socket), state_, std::move(admission), tls_ ? &*tls_ : nullptr);
    }
    acceptNext();
  });
}

}  // namespace karomatik::relay
