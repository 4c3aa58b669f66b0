/*
 * Takes a guest from a fresh connection to a sealed link: the host's hello is awaited and
 * answered, and a PeerLink is made only once the host's answer has passed the handshake. One
 * FrameReader serves the whole exchange and then moves into the link, so bytes that arrived right
 * behind the answer are not lost. The retrying form starts over on a new connection while the host
 * says busy.
 */
#include "frontends/net/admission.h"

namespace karomatik::net {
namespace {

// The next frame from `socket`, waiting until `deadline`; nothing when the time runs out, the
// connection ends or the framing breaks.
std::optional<std::string> awaitFrame(int socket, FrameReader& frames, Clock::time_point deadline) {
  for (;;) {
    // Frames already buffered come first: one read may bring several, and poll() would not report
    // those again.
    if (std::optional<std::string> frame = frames.next()) return frame;
    if (frames.broken() || !waitReadable(socket, deadline)) return std::nullopt;
    std::string bytes;
    const bool open = readWaiting(socket, bytes);
    frames.add(bytes);
    // A last read that still brought bytes gets one more round, since they may complete a frame.
    if (!open && bytes.empty()) return std::nullopt;
  }
}

bool sendFrame(int socket, std::string_view payload, Clock::time_point deadline) {
  return writeAll(socket, frameOf(payload), deadline);
}

constexpr std::chrono::milliseconds kBusyRetry{200};

}  // namespace

Joined joinHost(UniqueFd socket, std::string_view code) {
  GuestHandshake handshake(code);
  FrameReader frames;
  const std::optional<std::string> hello =
      awaitFrame(socket.get(), frames, Clock::now() + kHelloLimit);
  if (!hello) return {};
  const GuestHandshake::Reply reply = handshake.takeHello(*hello);
  if (reply.failure != JoinFailure::none) return {reply.failure, nullptr};
  // Counted from here, so a slow hello takes nothing from it; sending the reply and waiting for
  // the answer share it.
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
    // The busy verdict itself is returned when the pause no longer fits: with 150 ms left, a wait
    // of 200 ms would end past giveUp.
    if (joined.failure != JoinFailure::busy || Clock::now() + kBusyRetry >= giveUp) return joined;
    // A pause: poll() never finds a negative descriptor readable.
    (void)waitReadable(-1, Clock::now() + kBusyRetry);
  }
}

}  // namespace karomatik::net
