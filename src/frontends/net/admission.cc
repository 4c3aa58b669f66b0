#include "frontends/net/admission.h"

namespace karomatik::net {
namespace {

// The next frame from `socket`, waiting until `deadline`; nothing when the time runs out, the
// connection ends or the framing breaks.
std::optional<std::string> awaitFrame(int socket, FrameReader& frames, Clock::time_point deadline) {
  for (;;) {
    if (std::optional<std::string> frame = frames.next()) return frame;
    if (frames.broken() || !waitReadable(socket, deadline)) return std::nullopt;
    std::string bytes;
    const bool open = readWaiting(socket, bytes);
    frames.add(bytes);
    if (!open && bytes.empty()) return std::nullopt;
  }
}

bool sendFrame(int socket, std::string_view payload, Clock::time_point deadline) {
  return writeAll(socket, frameOf(payload), deadline);
}

// A small message to a fresh socket goes into its empty buffer at once; this is the most a
// write of the host's waits for a peer that takes nothing.
constexpr std::chrono::milliseconds kHostWriteLimit{200};

constexpr std::chrono::milliseconds kBusyRetry{200};

}  // namespace

PendingGuest::PendingGuest(UniqueFd socket, std::string_view code)
    : socket_(std::move(socket)), handshake_(code), deadline_(Clock::now() + kFirstMessageLimit) {
  if (!sendFrame(socket_.get(), handshake_.hello(), Clock::now() + kHostWriteLimit)) {
    state_ = State::failed;
  }
}

Clock::time_point PendingGuest::deadline() const {
  return state_ == State::waiting ? deadline_ : Clock::time_point::max();
}

PendingGuest::State PendingGuest::advance() {
  if (state_ == State::failed) return state_;
  std::string bytes;
  const bool open = readWaiting(socket_.get(), bytes);
  if (state_ == State::ready) {
    // Nothing is to come before the verdict: more bytes or the end drop the guest.
    if (!bytes.empty() || !open) state_ = State::failed;
    return state_;
  }
  frames_.add(bytes);
  if (const std::optional<std::string> frame = frames_.next()) {
    const bool alone = frames_.pending() == 0;
    state_ = alone && handshake_.takeReply(*frame) ? State::ready : State::failed;
  } else if (frames_.broken() || !open || Clock::now() >= deadline_) {
    state_ = State::failed;
  }
  return state_;
}

std::unique_ptr<PeerLink> PendingGuest::judge() {
  state_ = State::failed;
  const Clock::time_point deadline = Clock::now() + kHostWriteLimit;
  if (!handshake_.guestKnowsCode()) {
    (void)sendFrame(socket_.get(), HostHandshake::wrongCodeAnswer(), deadline);
    return nullptr;
  }
  SecureChannel channel;
  const std::string answer = handshake_.accept(channel);
  if (!sendFrame(socket_.get(), answer, deadline)) return nullptr;
  return std::make_unique<PeerLink>(std::move(socket_), std::move(channel.sealer),
                                    std::move(channel.opener), std::move(frames_));
}

void turnAway(UniqueFd socket, HostStatus status) {
  (void)sendFrame(socket.get(), turnAwayHello(status), Clock::now() + kHostWriteLimit);
}

Joined joinHost(UniqueFd socket, std::string_view code) {
  GuestHandshake handshake(code);
  FrameReader frames;
  const std::optional<std::string> hello =
      awaitFrame(socket.get(), frames, Clock::now() + kHelloLimit);
  if (!hello) return {};
  const GuestHandshake::Reply reply = handshake.takeHello(*hello);
  if (reply.failure != JoinFailure::none) return {reply.failure, nullptr};
  const Clock::time_point deadline = Clock::now() + kVerdictLimit;
  if (!sendFrame(socket.get(), reply.bytes, deadline)) return {};
  const std::optional<std::string> answer = awaitFrame(socket.get(), frames, deadline);
  if (!answer) return {};
  GuestHandshake::Joined joined = handshake.takeAnswer(*answer);
  if (joined.failure != JoinFailure::none) return {joined.failure, nullptr};
  return {JoinFailure::none,
          std::make_unique<PeerLink>(std::move(socket), std::move(joined.channel.sealer),
                                     std::move(joined.channel.opener), std::move(frames))};
}

std::optional<Joined> joinRetryingBusy(const Endpoint& endpoint, std::string_view code,
                                       Clock::time_point giveUp) {
  return joinRetryingBusy(
      [&endpoint](Clock::time_point until) { return connectTo(endpoint, until); }, code, giveUp);
}

std::optional<Joined> joinRetryingBusy(const Connector& connect, std::string_view code,
                                       Clock::time_point giveUp) {
  for (;;) {
    std::optional<UniqueFd> socket = connect(giveUp);
    if (!socket) return std::nullopt;
    Joined joined = joinHost(*std::move(socket), code);
    if (joined.failure != JoinFailure::busy || Clock::now() + kBusyRetry >= giveUp) return joined;
    // A pause: poll() never finds a negative descriptor readable.
    (void)waitReadable(-1, Clock::now() + kBusyRetry);
  }
}

}  // namespace karomatik::net
