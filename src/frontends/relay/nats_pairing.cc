#include "frontends/relay/nats_pairing.h"

#include <boost/asio/post.hpp>
#include <random>
#include <stdexcept>
#include <utility>

namespace karomatik::relay {
namespace {

namespace asio = boost::asio;

constexpr std::string_view kPrefix = "karomatik.relay.";
// How long an instance waits for the one that hosts a channel to answer.
constexpr std::chrono::milliseconds kAnswerLimit{2000};
// What a frame between instances starts with: a frame to pass on, or the end of the pair
// (followed by the close code, two bytes big-endian).
constexpr char kFrameMark = 'F';
constexpr char kEndMark = 'E';

// The id goes in as hex, without dots or blanks, so it is one token of the subject; join relies on
// this when it cuts a route at its first dot.
std::string channelSubject(const ChannelId& channel) {
  return std::string(kPrefix) + "channel." + channelText(channel);
}

// A code of 4001 (0x0fa1), for example, goes out as 'E', 0x0f, 0xa1.
std::string endOf(CloseCode code) {
  const auto value = static_cast<std::uint16_t>(code);
  return {kEndMark, static_cast<char>(value >> 8U), static_cast<char>(value & 0xffU)};
}

// Reads what endOf wrote: 0x0f << 8 | 0xa1 = 3840 + 161 = 4001. The casts to unsigned char matter
// where char is signed: 0xa1 would otherwise be negative and overwrite the high byte. A message of
// another length counts as a normal end.
CloseCode codeOfEnd(std::string_view data) {
  if (data.size() != 3) return CloseCode::normal;
  return static_cast<CloseCode>(static_cast<std::uint16_t>(
      static_cast<unsigned char>(data[1]) << 8U | static_cast<unsigned char>(data[2])));
}

// Gives 32 hex digits, four times eight. They hold no dot or blank, so the name fits both in a
// subject and in the blank-separated join request.
std::string randomInstance() {
  std::random_device random;
  std::string text;
  for (int i = 0; i < 4; ++i) {
    // Eight digits and the closing zero.
    char part[9];
    std::snprintf(part, sizeof part, "%08x", random());
    text += part;
  }
  return text;
}

void check(natsStatus status, const char* what) {
  if (status != NATS_OK) {
    throw std::runtime_error(std::string("NATS: ") + what + ": " + natsStatus_GetText(status));
  }
}

}  // namespace

// A guest connected to another instance, seated in a channel hosted here.
class NatsPairing::RemoteGuest : public ChannelPeer {
 public:
  RemoteGuest(NatsPairing& pairing, const ChannelId& channel, std::string route,
              std::string towardsGuest)
      : pairing_(pairing),
        channel_(channel),
        route_(std::move(route)),
        towardsGuest_(std::move(towardsGuest)) {}

  // The mark goes before the bytes, and takeFrame on the other side cuts it off again.
  void deliver(const FramePtr& frame) override {
    std::string data;
    data.reserve(frame->bytes.size() + 1);
    data += kFrameMark;
    data += frame->bytes;
    pairing_.publish(towardsGuest_, data);
  }
  // The registry makes its announcements to hosts, and this peer sits in a guest's seat.
  void announce(std::string_view) override {}
  // The registry calls this with the seat already cleared, so leave then just removes the object.
  // Called from takeFrame, when memory is short, it frees the seat too and the host hears of it.
  void end(CloseCode code) override {
    pairing_.publish(towardsGuest_, endOf(code));
    leave();
  }
  // The guest's side is gone: it leaves the channel, and this object goes after the handler.
  void leave() {
    pairing_.state_.channels.leave(channel_, *this);
    // Erasing at once would destroy this object while its own methods and takeFrame still use it.
    // The route is copied because route_ goes with the object. Frames handled before the erase
    // still find the object, but it has no seat and the registry drops them.
    asio::post(pairing_.io_,
               [&pairing = pairing_, route = route_] { pairing.guestsThere_.erase(route); });
  }
  [[nodiscard]] const ChannelId& channel() const { return channel_; }

 private:
  NatsPairing& pairing_;
  ChannelId channel_;
  // Key in guestsThere_, "CHANNEL.INSTANCE.NUMBER" with the guest's instance.
  std::string route_;
  std::string towardsGuest_;
};

// Where the frames of a guest here go when his host is on another instance.
class NatsPairing::RemoteHostRoute : public PeerRoute {
 public:
  RemoteHostRoute(NatsPairing& pairing, std::string route, std::string towardsHost)
      : pairing_(pairing), route_(std::move(route)), towardsHost_(std::move(towardsHost)) {}

  void forward(const FramePtr& frame) override {
    std::string data;
    data.reserve(frame->bytes.size() + 1);
    data += kFrameMark;
    data += frame->bytes;
    pairing_.publish(towardsHost_, data);
  }
  // Tells the host's instance, which frees the seat on the end mark without reading the code.
  void leave() override {
    pairing_.publish(towardsHost_, endOf(CloseCode::normal));
    pairing_.forgetGuestHere(route_);
  }

 private:
  NatsPairing& pairing_;
  // Key in guestsHere_, "CHANNEL.NUMBER"; this instance handed out the number, so its name is not
  // needed.
  std::string route_;
  std::string towardsHost_;
};

// Throws when a step fails. The destructor does not run then, so whatever has been acquired has to
// be released here.
NatsPairing::NatsPairing(asio::io_context& io, const std::string& url, RelayState& state)
    : io_(io), state_(state), instance_(randomInstance()) {
  inbox_ = std::string(kPrefix) + "inbox." + instance_ + ".";
  natsOptions* options = nullptr;
  check(natsOptions_Create(&options), "Optionen");
  // Frees the options on each way out, including a throw from check.
  std::unique_ptr<natsOptions, void (*)(natsOptions*)> held(options, natsOptions_Destroy);
  check(natsOptions_SetURL(options, url.c_str()), "URL");
  // One delivery thread for every subscription, however many channels are hosted here.
  check(natsOptions_UseGlobalMessageDelivery(options, true), "Zustellung");
  // A negative limit lets the library try without end to restore a lost connection; a first
  // connect that fails still throws.
  check(natsOptions_SetMaxReconnect(options, -1), "Wiederverbinden");
  // A frame goes out at once, as over the relay's WebSockets, not when the library's buffer
  // would be flushed: keys and screens are small and wanted now.
  check(natsOptions_SetSendAsap(options, true), "sofort senden");
  check(natsConnection_Connect(&connection_, options), ("keine Verbindung zu " + url).c_str());
  // The wildcard ">" matches any further tokens, so one subscription takes all replies and frames
  // for this instance.
  const auto status = natsConnection_Subscribe(&inboxSubscription_, connection_,
                                               (inbox_ + ">").c_str(), onMessage, this);
  if (status != NATS_OK) {
    natsConnection_Destroy(connection_);
    check(status, "Eingang");
  }
}

NatsPairing::~NatsPairing() {
  for (auto& [channel, subscription] : hosting_) natsSubscription_Destroy(subscription);
  natsSubscription_Destroy(inboxSubscription_);
  natsConnection_Close(connection_);
  natsConnection_Destroy(connection_);
}

// Runs on the library's thread, so it reads nothing of the pairing but io_. The message belongs to
// the callback: all that is needed is copied out before it is destroyed.
void NatsPairing::onMessage(natsConnection*, natsSubscription*, natsMsg* message, void* self) {
  auto& pairing = *static_cast<NatsPairing*>(self);
  std::string subject = natsMsg_GetSubject(message);
  const char* reply = natsMsg_GetReply(message);
  std::string replyTo = reply != nullptr ? reply : "";
  std::string data(natsMsg_GetData(message),
                   static_cast<std::size_t>(natsMsg_GetDataLength(message)));
  // The server sends such a message, without data, when a request's subject has no subscriber.
  const bool noResponders = natsMsg_IsNoResponders(message);
  natsMsg_Destroy(message);
  asio::post(pairing.io_, [&pairing, subject = std::move(subject), replyTo = std::move(replyTo),
                           data = std::move(data), noResponders]() mutable {
    // Inbox and channel subscriptions share this callback; the subject tells them apart.
    if (subject.starts_with(pairing.inbox_)) {
      pairing.takeInbox(subject.substr(pairing.inbox_.size()), std::move(data), noResponders);
    } else {
      pairing.takeChannelRequest(subject, replyTo, data);
    }
  });
}

// The length goes with the data, so a payload may hold zero bytes.
void NatsPairing::publish(const std::string& subject, std::string_view payload) {
  natsConnection_Publish(connection_, subject.c_str(), payload.data(),
                         static_cast<int>(payload.size()));
}

// Calls onReply once, with the reply or with nothing when the time runs out. Whichever comes first
// erases the entry, and the other then finds none.
std::string NatsPairing::awaitReply(std::function<void(std::optional<std::string>)> onReply) {
  std::string tail = "r." + std::to_string(++next_);
  auto timeout = std::make_unique<asio::steady_timer>(io_, kAnswerLimit);
  timeout->async_wait([this, tail](boost::system::error_code error) {
    // Erasing the entry destroys its timer, which ends the wait with an error.
    if (error) return;
    const auto at = pending_.find(tail);
    // A timer that had already run out when the reply came can no longer be cancelled; its handler
    // ends here.
    if (at == pending_.end()) return;
    // Moved out first, since the erase destroys the entry; the callback may then add new entries
    // itself.
    auto late = std::move(at->second.onReply);
    pending_.erase(at);
    late(std::nullopt);
  });
  pending_.emplace(tail, Pending{std::move(onReply), std::move(timeout)});
  return tail;
}

// The tail becomes the reply subject, so the answer comes back through takeInbox.
void NatsPairing::request(const std::string& subject, std::string_view payload,
                          std::function<void(std::optional<std::string>)> onReply) {
  const std::string tail = awaitReply(std::move(onReply));
  natsConnection_PublishRequest(connection_, subject.c_str(), (inbox_ + tail).c_str(),
                                payload.data(), static_cast<int>(payload.size()));
}

// Any reply means hosted. No subscriber gives false at once, silence gives false after
// kAnswerLimit.
void NatsPairing::askHosted(const ChannelId& channel, std::function<void(bool)> answer) {
  request(channelSubject(channel), "probe",
          [answer = std::move(answer)](const std::optional<std::string>& reply) {
            answer(reply.has_value());
          });
}

void NatsPairing::startHosting(const ChannelId& channel, std::function<void()> ready) {
  natsSubscription* subscription = nullptr;
  if (natsConnection_Subscribe(&subscription, connection_, channelSubject(channel).c_str(),
                               onMessage, this) == NATS_OK) {
    hosting_[channel] = subscription;
  }
  // Without this wait a guest elsewhere could ask right after `ready` and find no subscriber yet.
  afterServerHasSeen(std::move(ready));
}

// The server handles one connection's messages in order: a message to this instance's own
// inbox comes back only after the subscriptions sent before it are in place.
void NatsPairing::afterServerHasSeen(std::function<void()> done) {
  // The reply's content is ignored and a timeout counts too, so `done` is held up by at most
  // kAnswerLimit.
  const std::string tail =
      awaitReply([done = std::move(done)](const std::optional<std::string>&) { done(); });
  publish(inbox_ + tail, "sync");
}

void NatsPairing::stopHosting(const ChannelId& channel) {
  const auto at = hosting_.find(channel);
  if (at == hosting_.end()) return;
  natsSubscription_Unsubscribe(at->second);
  natsSubscription_Destroy(at->second);
  hosting_.erase(at);
}

// Guest 7 of instance A sends "join A 7" on the subject of channel C. On "ok B" his frames go to
// B's inbox under "h.C.A.7", while B sends to A's inbox under "g.C.7". The guest is held weakly,
// so waiting for the answer does not keep him alive.
void NatsPairing::join(const ChannelId& channel, std::weak_ptr<ChannelPeer> guest,
                       JoinAnswer answer) {
  // Shares its counter with the reply tails: when this takes 7, the request below waits on "r.8".
  const std::string number = std::to_string(++next_);
  const std::string route = channelText(channel) + "." + number;
  request(channelSubject(channel), "join " + instance_ + " " + number,
          [this, route, number, guest = std::move(guest),
           answer = std::move(answer)](const std::optional<std::string>& reply) {
            const std::string text = reply.value_or("");
            if (!text.starts_with("ok ")) {
              // No reply, "unknown" and any other text all come out as unknown.
              return answer(nullptr, text == "full" ? JoinResult::full : JoinResult::unknown);
            }
            // Entered before the answer is given, so the host's first frames find the guest.
            guestsHere_[route] = guest;
            const std::string towardsHost = std::string(kPrefix) + "inbox." + text.substr(3) +
                                            ".h." + route.substr(0, route.find('.')) + "." +
                                            instance_ + "." + number;
            answer(std::make_unique<RemoteHostRoute>(*this, route, towardsHost),
                   JoinResult::joined);
          });
}

void NatsPairing::takeInbox(const std::string& tail, std::string data, bool noResponders) {
  if (tail.starts_with("r.")) {
    const auto at = pending_.find(tail);
    if (at == pending_.end()) return;
    auto onReply = std::move(at->second.onReply);
    // Erased before the call, which also cancels the timer.
    pending_.erase(at);
    if (noResponders) return onReply(std::nullopt);
    onReply(std::move(data));
  } else if (tail.starts_with("h.")) {
    takeFrame(tail.substr(2), true, data);
  } else if (tail.starts_with("g.")) {
    takeFrame(tail.substr(2), false, data);
  }
}

// `route` is the subject's tail without "h." or "g.", and so the key of guestsThere_ or
// guestsHere_. An unknown route is dropped, as frames may still be under way when a pair ends.
void NatsPairing::takeFrame(const std::string& route, bool towardsHost, const std::string& data) {
  if (data.empty()) return;
  if (towardsHost) {
    const auto at = guestsThere_.find(route);
    if (at == guestsThere_.end()) return;
    auto& guest = *at->second;
    if (data.front() == kEndMark) return guest.leave();
    auto frame = std::make_shared<Frame>(data.substr(1), state_.budget);
    // The frame's bytes count against this instance's budget; if they do not fit, the guest is
    // ended rather than a frame left out.
    if (!frame->share.resize(frame->bytes.size())) return guest.end(CloseCode::relayFull);
    state_.channels.forward(guest.channel(), guest, frame);
    return;
  }
  const auto at = guestsHere_.find(route);
  if (at == guestsHere_.end()) return;
  const auto guest = at->second.lock();
  // The guest is already destroyed, so there is nobody to deliver to.
  if (!guest) return;
  if (data.front() == kEndMark) {
    // Erased before end, so that a forgetGuestHere during that call cannot invalidate `at`; the
    // locked pointer keeps the guest alive meanwhile.
    guestsHere_.erase(at);
    return guest->end(codeOfEnd(data));
  }
  auto frame = std::make_shared<Frame>(data.substr(1), state_.budget);
  if (!frame->share.resize(frame->bytes.size())) return guest->end(CloseCode::relayFull);
  guest->deliver(frame);
}

void NatsPairing::takeChannelRequest(const std::string& subject, const std::string& reply,
                                     const std::string& data) {
  if (reply.empty() || !subject.starts_with(std::string(kPrefix) + "channel.")) return;
  // The 8 is the length of "channel.". With the host path put in front, the id goes through the
  // same strict parser as a client's target.
  const auto request = channelRequestOf("/ws/host/" + subject.substr(kPrefix.size() + 8));
  // A request still queued when hosting stopped gets no answer, and the asker's time runs out.
  if (!request || !hosting_.contains(request->channel)) return;
  if (data == "probe") return publish(reply, "taken");
  // "join INSTANCE NUMBER": a guest on INSTANCE asks for the seat.
  const auto first = data.find(' ');
  // For "join A 7" the blanks are at 4 and 6, giving "A" and "7". Without any blank, first + 1
  // wraps to 0, this search finds nothing either, and the next line returns.
  const auto second = data.find(' ', first + 1);
  if (!data.starts_with("join ") || second == std::string::npos) return;
  const std::string instance = data.substr(first + 1, second - first - 1);
  const std::string number = data.substr(second + 1);
  const std::string channelHex = channelText(request->channel);
  // The instance is part of the key because two instances may hand out the same number.
  const std::string route = channelHex + "." + instance + "." + number;
  const std::string towardsGuest =
      std::string(kPrefix) + "inbox." + instance + ".g." + channelHex + "." + number;
  // Made on the heap before it is seated, because the registry keeps its address; moving the
  // unique_ptr into the map leaves that address unchanged. When the seat is refused, the object
  // goes at the return.
  auto guest = std::make_unique<RemoteGuest>(*this, request->channel, route, towardsGuest);
  switch (state_.channels.join(request->channel, *guest)) {
    case JoinResult::joined:
      // Entered before "ok" is sent, so the guest's first frame finds its route.
      guestsThere_[route] = std::move(guest);
      return publish(reply, "ok " + instance_);
    case JoinResult::full:
      return publish(reply, "full");
    case JoinResult::unknown:
      return publish(reply, "unknown");
  }
}

// Defined here because erasing needs the complete RemoteGuest, which the header just declares.
void NatsPairing::forgetGuestThere(const std::string& route) {
  guestsThere_.erase(route);
}

}  // namespace karomatik::relay
