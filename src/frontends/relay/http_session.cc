/*
 * Answers HTTP requests on one connection, plain or TLS, until it closes or becomes a WebSocket.
 * Control goes round in a loop: readRequest parses one request, answer picks the response, send
 * writes it and, on a kept-alive connection, starts the next read. One operation is in flight at a
 * time, and its handler holds the session through a shared_ptr. A handler that starts nothing new
 * therefore ends the session and closes the connection.
 */
#include "frontends/relay/http_session.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <optional>
#include <string>
#include <utility>

#include "frontends/relay/page_origin.h"
#include "frontends/relay/site_files.h"
#include "frontends/relay/websocket_peer.h"

namespace karomatik::relay {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

// A request's head may hold this much; requests have no body.
constexpr std::uint32_t kHeaderLimit = 8 * 1024;

// Goes on error texts as well as on files, so both carry the same policy.
template <typename Message>
void addSiteHeaders(Message& message, const RelayState& state) {
  message.set(http::field::server, "karomatik-relay");
  message.set("Content-Security-Policy", state.securityPolicy);
  message.set("X-Content-Type-Options", "nosniff");
  message.set("Referrer-Policy", "no-referrer");
  message.set("Cross-Origin-Opener-Policy", "same-origin");
  message.set("Cross-Origin-Resource-Policy", "same-origin");
  // A browser may keep a copy under no-cache but has to ask again before it uses it.
  message.set(http::field::cache_control, "no-cache");
}

// The Origin header of `request`, when it has one.
std::optional<std::string_view> originOf(const UpgradeRequest& request) {
  const auto at = request.find(http::field::origin);
  if (at == request.end()) return std::nullopt;
  return at->value();
}

// Stream is a tcp_stream, or an ssl_stream around one. Sessions have to be made with make_shared,
// since start already calls shared_from_this.
template <typename Stream>
class HttpSession : public std::enable_shared_from_this<HttpSession<Stream>> {
 public:
  HttpSession(Stream stream, RelayState& state, std::unique_ptr<Admission> admission)
      : stream_(std::move(stream)), state_(state), admission_(std::move(admission)) {}

  void start() {
    // The timer belongs to the TCP layer, hence get_lowest_layer; under TLS this deadline covers
    // the handshake.
    beast::get_lowest_layer(stream_).expires_after(state_.settings.handshakeDeadline);
    // Has to be decided at compile time: a tcp_stream has no async_handshake, so the other branch
    // would not compile for it.
    if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
      readRequest();
    } else {
      stream_.async_handshake(asio::ssl::stream_base::server,
                              [self = this->shared_from_this()](beast::error_code error) {
                                if (!error) self->readRequest();
                              });
    }
  }

 private:
  void readRequest() {
    // A parser takes a single message, so each request gets a new one. buffer_ stays, as it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    parser_->body_limit(0);
    // Set anew for each request. It covers the wait on an idle connection and stays in force while
    // the answer is written.
    beast::get_lowest_layer(stream_).expires_after(state_.settings.handshakeDeadline);
    http::async_read(stream_, buffer_, *parser_,
                     [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                       if (!error) self->answer();
                     });
  }

  void answer() {
    auto request = parser_->release();
    if (beast::websocket::is_upgrade(request)) {
      const auto channel = channelRequestOf(request.target());
      // The origin is tested just for targets that name a channel; any other upgrade gets 404
      // whatever its origin.
      if (channel && !originAdmitted(originOf(request), request[http::field::host],
                                     state_.settings.pageOrigins)) {
        return sendText(request, http::status::forbidden, "Fremde Seite.\n");
      }
      if (channel) {
        // Stream and admission leave the session here, so nothing may use them afterwards. The
        // channel id holds its own bytes rather than a view into the request, so the request can
        // be moved too.
        return runWebSocketPeer(std::move(stream_), std::move(request), *channel, state_,
                                std::move(admission_));
      }
      return sendText(request, http::status::not_found, "Kein solcher Kanal.\n");
    }
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
      return sendText(request, http::status::method_not_allowed, "Nur GET und HEAD.\n");
    }
    const auto file = siteFileOf(request.target());
    // With an empty site setting no file is served and each path gets 404.
    if (!file || state_.settings.site.empty()) {
      return sendText(request, http::status::not_found, "Nicht gefunden.\n");
    }
    http::file_body::value_type body;
    beast::error_code error;
    body.open((state_.settings.site + "/" + *file).c_str(), beast::file_mode::scan, error);
    if (error) return sendText(request, http::status::not_found, "Nicht gefunden.\n");
    // Read before the body is moved into the response. The file is opened for HEAD too, as its
    // size is needed there.
    const auto size = body.size();
    if (request.method() == http::verb::head) {
      http::response<http::empty_body> response{http::status::ok, request.version()};
      fillFileHead(response, request, *file, size);
      return send(std::move(response));
    }
    // The open file can be moved but not copied, so the body is built in place from it.
    http::response<http::file_body> response{std::piecewise_construct,
                                             std::make_tuple(std::move(body)),
                                             std::make_tuple(http::status::ok, request.version())};
    fillFileHead(response, request, *file, size);
    send(std::move(response));
  }

  template <typename Response>
  void fillFileHead(Response& response, const UpgradeRequest& request, const std::string& file,
                    std::uint64_t size) {
    addSiteHeaders(response, state_);
    response.set(http::field::content_type, contentTypeOf(file));
    // Set by hand because HEAD has an empty body, from which prepare_payload would derive 0
    // instead of the file's size.
    response.content_length(size);
    response.keep_alive(request.keep_alive());
  }

  void sendText(const UpgradeRequest& request, http::status status, std::string_view text) {
    http::response<http::string_body> response{status, request.version()};
    addSiteHeaders(response, state_);
    response.set(http::field::content_type, "text/plain; charset=utf-8");
    response.body() = std::string(text);
    // Derives Content-Length from the body, so the body has to be set first.
    response.prepare_payload();
    response.keep_alive(request.keep_alive());
    send(std::move(response));
  }

  template <typename Response>
  void send(Response&& response) {
    // async_write keeps just a reference to the message. The handler's copy of this pointer keeps
    // it alive until the write is done.
    auto held = std::make_shared<std::decay_t<Response>>(std::forward<Response>(response));
    const bool keepAlive = held->keep_alive();
    http::async_write(
        stream_, *held,
        [self = this->shared_from_this(), held, keepAlive](beast::error_code error, std::size_t) {
          // Reading on only after the write keeps answers in the order of their requests.
          if (!error && keepAlive) self->readRequest();
        });
  }

  Stream stream_;
  RelayState& state_;
  // Lives as long as the session, or goes on with the stream at an upgrade.
  std::unique_ptr<Admission> admission_;
  beast::flat_buffer buffer_{kHeaderLimit};
  std::optional<http::request_parser<http::empty_body>> parser_;
};

}  // namespace

// Returns at once; the session then lives through its handlers. It keeps a reference to `state`,
// which has to outlive it.
void runHttpSession(asio::ip::tcp::socket socket, RelayState& state,
                    std::unique_ptr<Admission> admission, asio::ssl::context* tls) {
  if (tls == nullptr) {
    std::make_shared<HttpSession<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)), state,
                                                     std::move(admission))
        ->start();
  } else {
    using TlsStream = beast::ssl_stream<beast::tcp_stream>;
    std::make_shared<HttpSession<TlsStream>>(TlsStream(std::move(socket), *tls), state,
                                             std::move(admission))
        ->start();
  }
}

}  // namespace karomatik::relay
