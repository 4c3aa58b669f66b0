#include "frontends/relay_link/relay_bridge.h"

#include <fcntl.h>
#include <sys/socket.h>

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/generic/stream_protocol.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <future>
#include <optional>
#include <stdexcept>
#include <thread>

#include "frontends/net/frames.h"
#include "frontends/relay/channel_peer.h"

namespace karomatik::relay {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using GameSocket = asio::generic::stream_protocol::socket;

using PlainSocket = websocket::stream<beast::tcp_stream>;
using TlsSocket = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

std::string framed(std::string_view payload) {
  return net::frameOf(payload);
}

// The bridge's work on its own thread: the relay's WebSocket `Ws` and the game's connection.
template <typename Ws>
class Bridge : public RelayBridge {
 public:
  Bridge(bool hosting, RelayLink link, net::Endpoint game)
      : hosting_(hosting),
        link_(std::move(link)),
        game_(std::move(game)),
        tls_(asio::ssl::context::tls_client),
        local_(io_),
        retry_(io_) {
    makeSocket();
  }

  ~Bridge() override {
    io_.stop();
    if (thread_.joinable()) thread_.join();
  }

  // Connects and, for a guest, makes the game's connection; waits for the channel.
  void start(std::chrono::milliseconds limit) {
    if (!hosting_) pairWithGame();
    connectRelay();
    thread_ = std::thread([this] { io_.run(); });
    if (ready_.get_future().wait_for(limit) != std::future_status::ready) {
      throw std::runtime_error("der Relay-Server " + link_.host + " antwortet nicht");
    }
    if (!failure_.empty()) throw std::runtime_error(failure_);
  }

  [[nodiscard]] net::UniqueFd takeGame() override { return std::move(gameEnd_); }
  [[nodiscard]] unsigned closeCode() const override { return closeCode_.load(); }

 private:
  // The guest's game and the bridge talk over a socket pair of this process: no address that
  // another local user could connect to first. The game's end does not block.
  void pairWithGame() {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
      throw std::runtime_error("keine Verbindung zwischen Spiel und Relay-Brücke");
    }
    local_.assign(asio::generic::stream_protocol(AF_UNIX, SOCK_STREAM), ends[0]);
    gameEnd_ = net::UniqueFd(ends[1]);
    const int flags = ::fcntl(ends[1], F_GETFL);
    if (flags >= 0) (void)::fcntl(ends[1], F_SETFL, flags | O_NONBLOCK);
  }

  // A fresh WebSocket to the relay (a closed one cannot be opened again).
  void makeSocket() {
    if constexpr (std::is_same_v<Ws, TlsSocket>) {
      tls_.set_default_verify_paths();
      tls_.set_verify_mode(asio::ssl::verify_peer);
      ws_.emplace(io_, tls_);
    } else {
      ws_.emplace(io_);
    }
  }

  // The relay's connection failed or ended (`failure` says how): before the channel was open
  // that is the bridge's answer; a host whose channel was open and whose relay went without
  // refusing him (a relay restarted, say) opens it again there, once a second, so that his
  // guest can join again at the same link.
  void lost(std::string failure, unsigned code) {
    if (!settled_) return settle(std::move(failure));
    if (!hosting_ || (code != 0 && code != static_cast<unsigned>(CloseCode::relayFull))) return;
    retry_.expires_after(std::chrono::seconds(1));
    retry_.async_wait([this](beast::error_code error) {
      if (error) return;
      makeSocket();
      fromRelay_.clear();
      toRelayQueue_.clear();
      connectRelay();
    });
  }

  void settle(std::string failure) {
    if (settled_) return;
    settled_ = true;
    failure_ = std::move(failure);
    ready_.set_value();
  }

  void connectRelay() {
    auto resolver = std::make_shared<tcp::resolver>(io_);
    resolver->async_resolve(
        link_.host, std::to_string(link_.port),
        [this, resolver](beast::error_code error, const tcp::resolver::results_type& found) {
          if (error) return lost("der Relay-Server " + link_.host + " ist unbekannt", 0);
          beast::get_lowest_layer(*ws_).expires_after(std::chrono::seconds(10));
          beast::get_lowest_layer(*ws_).async_connect(
              found, [this](beast::error_code connected, const tcp::endpoint&) {
                if (connected) return lost("keine Verbindung zum Relay-Server " + link_.host, 0);
                secure();
              });
        });
  }

  void secure() {
    if constexpr (std::is_same_v<Ws, TlsSocket>) {
      auto& tls = ws_->next_layer();
      SSL_set_tlsext_host_name(tls.native_handle(), link_.host.c_str());
      tls.set_verify_callback(asio::ssl::host_name_verification(link_.host));
      tls.async_handshake(asio::ssl::stream_base::client, [this](beast::error_code error) {
        if (error) return lost("keine sichere Verbindung zum Relay-Server " + link_.host, 0);
        upgrade();
      });
    } else {
      upgrade();
    }
  }

  void upgrade() {
    beast::get_lowest_layer(*ws_).expires_never();
    ws_->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    ws_->read_message_max(net::kMaxFrameBytes);
    ws_->binary(true);
    const auto path = channelPath(hosting_ ? Role::host : Role::guest, link_.channel);
    ws_->async_handshake(link_.host, path, [this](beast::error_code error) {
      if (error) return lost("der Relay-Server " + link_.host + " nimmt keine Spiele an", 0);
      if (!hosting_) gameConnected();
      readRelay();
    });
  }

  void readRelay() {
    ws_->async_read(fromRelay_, [this](beast::error_code error, std::size_t) {
      if (error) {
        closeCode_ = ws_->reason().code;
        const auto text = relayEndText(closeCode_);
        forGuest_ = false;
        closeGame();
        return lost(text.empty() ? "der Relay-Server hat die Verbindung beendet" : text,
                    closeCode_);
      }
      const std::string bytes = beast::buffers_to_string(fromRelay_.data());
      fromRelay_.clear();
      if (ws_->got_text()) {
        takeWord(bytes);
      } else if (!bytes.empty() && bytes.size() <= net::kMaxFrameBytes) {
        // The guest's side is ready once the host's first frame (his hello) has come.
        if (!hosting_) settle("");
        toGame(framed(bytes));
      }
      readRelay();
    });
  }

  void takeWord(std::string_view word) {
    if (word == kChannelOpen) settle("");
    if (!hosting_) return;
    if (word == kGuestArrived) {
      forGuest_ = true;
      connectGame();
    }
    if (word == kGuestLeft) {
      forGuest_ = false;
      closeGame();
    }
  }

  void connectGame() {
    closeGame();
    beast::error_code ignored;
    const auto address = asio::ip::make_address(game_.address, ignored);
    local_.async_connect(asio::generic::stream_protocol::endpoint(
                             tcp::endpoint(address, static_cast<unsigned short>(game_.port))),
                         [this, connection = connection_](beast::error_code error) {
                           if (connection != connection_) return;
                           if (error) return gameEnded();
                           gameConnected();
                         });
  }

  void gameConnected() {
    connected_ = true;
    if (!toGameQueue_.empty()) writeGame();
    readGame();
  }

  // The game's connection ended on its side: a guest's game is over; a host's game is done
  // with this guest, whom the relay is to end too (the channel stays for another).
  void gameEnded() {
    if (!hosting_) {
      ws_->async_close(websocket::close_code::normal, [](beast::error_code) {});
      return;
    }
    closeGame();
    if (!forGuest_) return;
    forGuest_ = false;
    toRelay(std::string(kDropGuest), true);
  }

  void closeGame() {
    beast::error_code ignored;
    ++connection_;
    connected_ = false;
    local_.close(ignored);
    gameFrames_ = net::FrameReader();
    toGameQueue_.clear();
  }

  void readGame() {
    local_.async_read_some(asio::buffer(fromGame_), [this, connection = connection_](
                                                        beast::error_code error, std::size_t got) {
      // A connection closed here meanwhile is done with.
      if (connection != connection_) return;
      if (error) return gameEnded();
      gameFrames_.add(std::string_view(fromGame_.data(), got));
      while (const auto frame = gameFrames_.next()) toRelay(*frame, false);
      if (gameFrames_.broken()) return gameEnded();
      readGame();
    });
  }

  // Sends `bytes` to the relay: a frame of the game's, or (`word`) the bridge's own word.
  void toRelay(std::string bytes, bool word) {
    toRelayQueue_.push_back({std::move(bytes), word});
    if (toRelayQueue_.size() == 1) writeRelay();
  }

  void writeRelay() {
    ws_->text(toRelayQueue_.front().word);
    ws_->async_write(asio::buffer(toRelayQueue_.front().bytes),
                     [this](beast::error_code error, std::size_t) {
                       if (error) return;
                       toRelayQueue_.pop_front();
                       if (!toRelayQueue_.empty()) writeRelay();
                     });
  }

  void toGame(std::string bytes) {
    // What the relay still brings from a guest the host's game is done with is dropped.
    if (hosting_ && !forGuest_) return;
    toGameQueue_.push_back(std::move(bytes));
    if (connected_ && toGameQueue_.size() == 1) writeGame();
  }

  void writeGame() {
    asio::async_write(local_, asio::buffer(toGameQueue_.front()),
                      [this](beast::error_code error, std::size_t) {
                        if (error || toGameQueue_.empty()) return;
                        toGameQueue_.pop_front();
                        if (!toGameQueue_.empty()) writeGame();
                      });
  }

  bool hosting_;
  RelayLink link_;
  net::Endpoint game_;
  asio::io_context io_{1};
  asio::ssl::context tls_;
  std::optional<Ws> ws_;
  GameSocket local_;
  net::UniqueFd gameEnd_;
  beast::flat_buffer fromRelay_;
  std::array<char, 16 * 1024> fromGame_{};
  net::FrameReader gameFrames_;
  struct ToRelay {
    std::string bytes;
    bool word = false;
  };
  std::deque<ToRelay> toRelayQueue_;
  std::deque<std::string> toGameQueue_;
  bool connected_ = false;
  // A host's: a guest is seated, and the game's connection is his.
  bool forGuest_ = false;
  // Counts the game's connections, so that what completes for a closed one is ignored.
  unsigned connection_ = 0;
  std::promise<void> ready_;
  bool settled_ = false;
  std::string failure_;
  std::atomic<unsigned> closeCode_{0};
  asio::steady_timer retry_;
  std::thread thread_;
};

template <typename Ws>
std::unique_ptr<RelayBridge> started(bool hosting, const RelayLink& link, const net::Endpoint& game,
                                     std::chrono::milliseconds limit) {
  auto bridge = std::make_unique<Bridge<Ws>>(hosting, link, game);
  bridge->start(limit);
  return bridge;
}

std::unique_ptr<RelayBridge> startedFor(bool hosting, const RelayLink& link,
                                        const net::Endpoint& game,
                                        std::chrono::milliseconds limit) {
  return link.tls ? started<TlsSocket>(hosting, link, game, limit)
                  : started<PlainSocket>(hosting, link, game, limit);
}

}  // namespace

std::unique_ptr<RelayBridge> RelayBridge::host(const RelayLink& link, const net::Endpoint& game,
                                               std::chrono::milliseconds limit) {
  return startedFor(true, link, game, limit);
}

std::unique_ptr<RelayBridge> RelayBridge::guest(const RelayLink& link,
                                                std::chrono::milliseconds limit) {
  return startedFor(false, link, {}, limit);
}

std::string relayEndText(unsigned closeCode) {
  switch (static_cast<CloseCode>(closeCode)) {
    case CloseCode::unknownChannel:
      return "unter diesem Link wartet kein Spiel (mehr)";
    case CloseCode::channelFull:
      return "das Spiel unter diesem Link hat schon einen zweiten Spieler";
    case CloseCode::hostLeft:
      return "der Gastgeber hat das Spiel verlassen";
    case CloseCode::tooMany:
    case CloseCode::relayFull:
      return "der Relay-Server ist voll; bitte später noch einmal";
    case CloseCode::idle:
    case CloseCode::channelExpired:
      return "der Relay-Server hat die Verbindung nach ihrer Frist beendet";
    default:
      return closeCode == 0 ? "" : "der Relay-Server hat die Verbindung beendet";
  }
}

}  // namespace karomatik::relay
