/*
 * Runs one peer's WebSocket from the upgrade to the close. accept leads to takeSeat, which obtains
 * a PeerRoute; readFrame and onRead then alternate and pass binary frames to that route, while
 * frames for this peer arrive through deliver and wait in a queue written one at a time. Stream
 * and timer handlers share ownership of the peer and keep it alive; answers from RemotePairing
 * hold it weakly. end closes in an orderly way, and finish gives up the seat once. There are no
 * locks, as one thread runs it all.
 */
#include "frontends/relay/websocket_peer.h"

#include <algorithm>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <utility>

namespace karomatik::relay {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Clock = std::chrono::steady_clock;

// A frame is read in pieces of at most this many bytes, each counted before it is read.
constexpr std::size_t kReadPiece = 4096;

// A peer's frames go to its channel on this instance.
class LocalRoute : public PeerRoute {
 public:
  // `self` is the peer that owns this route, held by bare reference, so the route must not outlive
  // it.
  LocalRoute(RelayState& state, const ChannelRequest& request, ChannelPeer& self)
      : state_(state), request_(request), self_(self) {}
  void forward(const FramePtr& frame) override {
    state_.channels.forward(request_.channel, self_, frame);
  }
  void leave() override {
    state_.channels.leave(request_.channel, self_);
    // Only the host's route withdraws the channel from the other instances; when a guest leaves,
    // it stays hosted here.
    if (request_.role == Role::host && state_.remote != nullptr) {
      state_.remote->stopHosting(request_.channel);
    }
  }

 private:
  RelayState& state_;
  ChannelRequest request_;
  ChannelPeer& self_;
};

template <typename Stream>
class WebSocketPeer : public ChannelPeer,
                      public std::enable_shared_from_this<WebSocketPeer<Stream>> {
 public:
  // timer_ asks ws_ for its executor, not `stream`, which has been moved from by then; ws_ must
  // therefore stay declared before timer_.
  WebSocketPeer(Stream stream, const ChannelRequest& request, RelayState& state,
                std::unique_ptr<Admission> admission)
      : ws_(std::move(stream)),
        request_(request),
        state_(state),
        admission_(std::move(admission)),
        reading_(state.budget),
        timer_(ws_.get_executor()) {}

  void accept(UpgradeRequest upgrade) {
    const auto& settings = state_.settings;
    // The TCP stream's own timer is switched off, because the WebSocket layer now keeps the time
    // and the two would interfere.
    beast::get_lowest_layer(ws_).expires_never();
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = settings.handshakeDeadline;
    timeout.idle_timeout = settings.idleDeadline;
    // Pings keep a quiet but living connection from the stream's idle timeout. A peer that answers
    // them yet sends no frame is caught by watchDeadlines instead.
    timeout.keep_alive_pings = true;
    ws_.set_option(timeout);
    ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& response) {
      response.set(beast::http::field::server, "karomatik-relay");
    }));
    // A longer message fails the read, and onRead then finishes the peer.
    ws_.read_message_max(settings.maxFrameBytes);
    ws_.auto_fragment(false);
    ws_.async_accept(upgrade, [self = this->shared_from_this()](beast::error_code error) {
      if (error) return self->finish();
      // Must be set before watchDeadlines, which would otherwise count from the clock's epoch and
      // find a seated guest idle at once.
      self->lastFrame_ = Clock::now();
      self->takeSeat();
      self->readFrame();
      self->watchDeadlines();
    });
  }

  void deliver(const FramePtr& frame) override { send(frame, false); }

  void announce(std::string_view event) override {
    // Any other event means the host is alone again, and the idle deadline no longer ends him.
    // Restarting lastFrame_ gives a guest who comes late a full idle period.
    hasPartner_ = event == kGuestArrived;
    lastFrame_ = Clock::now();
    tell(event);
  }

  void end(CloseCode code) override {
    if (closing_) return;
    // What waits is dropped (a frame being written finishes first) and the partner hears at
    // once; the close handshake then has the handshake deadline, after which the connection
    // is cut, so a reader who takes nothing cannot hold it open.
    while (queue_.size() > (writing_ ? 1U : 0U)) dropLast();
    // finish cancels timer_, so it has to come before the timer is set for the close handshake;
    // the other way round it would cancel that limit.
    finish();
    timer_.expires_after(state_.settings.handshakeDeadline);
    timer_.async_wait([self = this->shared_from_this()](beast::error_code error) {
      // A cancelled wait carries an error, so the socket is cut only when the deadline really
      // passed.
      if (!error) beast::get_lowest_layer(self->ws_).close();
    });
    ws_.async_close(
        websocket::close_reason(static_cast<std::uint16_t>(code)),
        [self = this->shared_from_this()](beast::error_code) { self->timer_.cancel(); });
  }

 private:
  // The kind is kept per frame, since the relay's words and the partner's binary frames share one
  // queue and keep their order.
  struct Outgoing {
    FramePtr frame;
    bool text = false;
  };

  // Sends the relay's own word `event` to this peer in a text frame.
  void tell(std::string_view event) {
    auto frame = std::make_shared<Frame>(std::string(event), state_.budget);
    // The relay's own words count against the budget too; a peer that cannot be told is ended
    // rather than left waiting.
    if (!frame->share.resize(event.size())) return end(CloseCode::relayFull);
    send(frame, true);
  }

  // Until route_ is set, which may take an answer from another instance, binary frames are read
  // and dropped.
  void takeSeat() {
    if (request_.role == Role::host) {
      if (state_.remote == nullptr) return openChannel();
      state_.remote->askHosted(request_.channel,
                               [weak = this->weak_from_this()](bool hostedElsewhere) {
                                 const auto self = weak.lock();
                                 // The connection may have ended while the question was out, and
                                 // must not open a channel then.
                                 if (!self || self->closing_) return;
                                 if (hostedElsewhere) return self->end(CloseCode::channelFull);
                                 self->openChannel();
                               });
      return;
    }
    // This instance is asked first; the others come into play only when it does not know the
    // channel.
    switch (state_.channels.join(request_.channel, *this)) {
      case JoinResult::joined:
        hasPartner_ = true;
        route_ = std::make_unique<LocalRoute>(state_, request_, *this);
        return;
      case JoinResult::full:
        return end(CloseCode::channelFull);
      case JoinResult::unknown:
        if (state_.remote == nullptr) return end(CloseCode::unknownChannel);
        state_.remote->join(
            request_.channel, this->weak_from_this(),
            [weak = this->weak_from_this()](std::unique_ptr<PeerRoute> route, JoinResult result) {
              const auto self = weak.lock();
              if (!self || self->closing_) {
                // The guest was already seated on the other instance, so the seat must be given
                // back, or that host would keep a partner who is gone.
                if (route) route->leave();
                return;
              }
              if (!route) {
                return self->end(result == JoinResult::full ? CloseCode::channelFull
                                                            : CloseCode::unknownChannel);
              }
              self->hasPartner_ = true;
              self->route_ = std::move(route);
            });
        return;
    }
  }

  void openChannel() {
    switch (state_.channels.open(request_.channel, *this, admission_->address())) {
      case OpenResult::opened:
        route_ = std::make_unique<LocalRoute>(state_, request_, *this);
        // Counted from the opening and never extended by traffic. Only hosts get here, so a
        // guest's channelEnds_ stays empty.
        channelEnds_ = Clock::now() + state_.settings.channelLifetime;
        if (state_.remote == nullptr) return tell(kChannelOpen);
        // The host hears that the channel is open only when every instance can find it, so a guest
        // he invites on that word may connect to any of them.
        state_.remote->startHosting(request_.channel, [weak = this->weak_from_this()] {
          const auto self = weak.lock();
          if (self && !self->closing_) self->tell(kChannelOpen);
        });
        return;
      case OpenResult::taken:
        return end(CloseCode::channelFull);
      case OpenResult::tooMany:
        return end(CloseCode::tooMany);
    }
  }

  void readFrame() {
    // Capacity is charged, not content, as the buffer keeps its memory between reads. At a
    // capacity of 4096 the share rises to 8192 before the read, and onRead then sets it to what
    // the buffer really holds.
    if (!reading_.resize(message_.capacity() + kReadPiece)) return end(CloseCode::relayFull);
    ws_.async_read_some(message_, kReadPiece,
                        [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                          self->onRead(error);
                        });
  }

  void onRead(beast::error_code error) {
    // Also reached when the peer closes or when end has closed the stream; finish does nothing the
    // second time.
    if (error) return finish();
    if (!ws_.is_message_done()) {
      (void)reading_.resize(message_.capacity());
      return readFrame();
    }
    if (ws_.got_text()) {
      takeWord();
      return readFrame();
    }
    auto frame = std::make_shared<Frame>(beast::buffers_to_string(message_.data()), state_.budget);
    // The buffer gives back its memory and share before the frame claims its own; otherwise the
    // budget would have to cover both at once. A buffer of at most one piece is kept, so small
    // frames need no new allocation.
    message_.clear();
    if (message_.capacity() > kReadPiece) message_.shrink_to_fit();
    (void)reading_.resize(message_.capacity());
    if (!frame->share.resize(frame->bytes.size())) {
      end(CloseCode::relayFull);
      return readFrame();
    }
    lastFrame_ = Clock::now();
    if (route_ && !closing_) route_->forward(frame);
    readFrame();
  }

  // A text frame: the host's word that his game is done with its guest; anything else ends
  // the sender (the relay carries the peers' binary frames only).
  void takeWord() {
    // Compared before the clear below, which discards the text.
    const bool drop =
        request_.role == Role::host && beast::buffers_to_string(message_.data()) == kDropGuest;
    message_.clear();
    (void)reading_.resize(message_.capacity());
    if (!drop) return end(CloseCode::notBinary);
    lastFrame_ = Clock::now();
    if (route_ && !closing_) state_.channels.dropGuest(request_.channel, *this);
  }

  void send(const FramePtr& frame, bool text) {
    if (closing_) return;
    // The sum includes the frame being written. At a limit of 262144 with 200000 queued, 62144
    // more bytes still fit; one more ends the peer.
    if (queued_ + frame->bytes.size() > state_.settings.maxQueuedBytes) {
      return end(CloseCode::slowReader);
    }
    queue_.push_back({frame, text});
    queued_ += frame->bytes.size();
    // The stream allows one write at a time, so a running one picks up the new entry from its
    // handler.
    if (!writing_) writeNext();
  }

  // The entry stays at the front until its write completes, because the buffer points into its
  // bytes; end spares it for the same reason. Text or binary is a setting of the stream and is set
  // anew for each message.
  void writeNext() {
    writing_ = true;
    ws_.text(queue_.front().text);
    ws_.async_write(asio::buffer(queue_.front().frame->bytes),
                    [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                      self->dropFirst();
                      self->writing_ = false;
                      if (!error && !self->queue_.empty()) self->writeNext();
                    });
  }

  void dropFirst() {
    queued_ -= queue_.front().frame->bytes.size();
    queue_.pop_front();
  }
  void dropLast() {
    queued_ -= queue_.back().frame->bytes.size();
    queue_.pop_back();
  }

  // A peer in a pair is ended when it sends nothing within the idle deadline (the game's
  // heartbeat keeps a live one talking); a host waiting for his guest only by the lifetime.
  void watchDeadlines() {
    // Frames do not move the timer, only lastFrame_. With 60 seconds and a frame at second 40, it
    // fires at 60, finds the deadline at 100 and waits again.
    auto next = lastFrame_ + state_.settings.idleDeadline;
    if (channelEnds_) next = std::min(next, *channelEnds_);
    timer_.expires_at(next);
    timer_.async_wait([self = this->shared_from_this()](beast::error_code error) {
      if (error || self->closing_) return;
      const auto now = Clock::now();
      // Tested first, so a channel that is both expired and idle is reported as expired.
      if (self->channelEnds_ && now >= *self->channelEnds_) {
        return self->end(CloseCode::channelExpired);
      }
      if (self->hasPartner_ && now >= self->lastFrame_ + self->state_.settings.idleDeadline) {
        return self->end(CloseCode::idle);
      }
      // Without this a lone host's next deadline would already lie in the past, and the timer
      // would fire without pause.
      if (!self->hasPartner_) self->lastFrame_ = now;
      self->watchDeadlines();
    });
  }

  // Reached from end, a failed accept or a failed read, in any order; the flag makes the seat be
  // left once. closing_ is set before leave, so nothing that leave sets off can queue a frame
  // here.
  void finish() {
    if (finished_) return;
    finished_ = true;
    closing_ = true;
    timer_.cancel();
    if (route_) route_->leave();
    route_.reset();
  }

  websocket::stream<Stream> ws_;
  ChannelRequest request_;
  RelayState& state_;
  // Held until the peer is destroyed, not just finished: the address's connection counts until the
  // last handler has let go.
  std::unique_ptr<Admission> admission_;
  std::unique_ptr<PeerRoute> route_;
  beast::flat_buffer message_;
  // The budget's share for message_ alone; each frame carries its own.
  BudgetShare reading_;
  std::deque<Outgoing> queue_;
  // The sum of the bytes in queue_, adjusted with every push and pop.
  std::size_t queued_ = 0;
  asio::steady_timer timer_;
  Clock::time_point lastFrame_;
  std::optional<Clock::time_point> channelEnds_;
  bool hasPartner_ = false;
  bool writing_ = false;
  bool closing_ = false;
  bool finished_ = false;
};

template <typename Stream>
void run(Stream stream, UpgradeRequest request, const ChannelRequest& channel, RelayState& state,
         std::unique_ptr<Admission> admission) {
  // accept calls shared_from_this, so the peer must already be owned by a shared_ptr. After the
  // return only its pending handlers keep it alive.
  auto peer = std::make_shared<WebSocketPeer<Stream>>(std::move(stream), channel, state,
                                                      std::move(admission));
  peer->accept(std::move(request));
}

}  // namespace

// One overload for each kind of stream, so the peer template itself can stay private to these
// functions.
void runWebSocketPeer(beast::tcp_stream stream, UpgradeRequest request,
                      const ChannelRequest& channel, RelayState& state,
                      std::unique_ptr<Admission> admission) {
  run(std::move(stream), std::move(request), channel, state, std::move(admission));
}

void runWebSocketPeer(beast::ssl_stream<beast::tcp_stream> stream, UpgradeRequest request,
                      const ChannelRequest& channel, RelayState& state,
                      std::unique_ptr<Admission> admission) {
  run(std::move(stream), std::move(request), channel, state, std::move(admission));
}

}  // namespace karomatik::relay
