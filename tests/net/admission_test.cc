// The handshake over a real socket pair: the right code admits the guest and both streams
// work; a wrong code, a busy or closed host, a forged answer and garbage end the attempt.
#include "frontends/net/admission.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <future>
#include <string>
#include <utility>

#include "frontends/net/game_messages.h"

namespace karomatik::net {
namespace {

constexpr std::string_view kCode = "tanne-koffer-mond-regen-42";

// Both ends are non-blocking, so every read here must first wait for data with a deadline. A
// failed call is only recorded, because ASSERT needs a function returning void; the two
// descriptors then stay -1.
std::pair<UniqueFd, UniqueFd> socketPair() {
  int fds[2] = {-1, -1};
  EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds), 0);
  return {UniqueFd(fds[0]), UniqueFd(fds[1])};
}

// The host's and the guest's side of one handshake, run at the same time.
struct Handshake {
  Admitted host;
  Joined guest;
};
// The two sides wait for each other's messages, so they need two threads: the host runs in the
// task, the guest on the caller's thread. The task borrows `secret`, which is fine because
// host.get() ends it before this returns. The lambda is mutable because it moves its own
// descriptor on into admitGuest.
Handshake shake(const HostSecret& secret, std::string_view guestCode, bool lastChance = false) {
  auto [hostEnd, guestEnd] = socketPair();
  auto host =
      std::async(std::launch::async, [&secret, lastChance, fd = std::move(hostEnd)]() mutable {
        return admitGuest(std::move(fd), secret, lastChance);
      });
  Joined guest = joinHost(std::move(guestEnd), guestCode);
  return {host.get(), std::move(guest)};
}

// A message from `from` read at `to`, waiting for it up to a second.
std::optional<std::string> passOn(PeerLink& from, PeerLink& to, std::string_view message) {
  from.send(message);
  // One message may arrive in several pieces, so each round reads what is there, tries to take a
  // whole message and otherwise sleeps until more comes. The deadline turns a lost message into
  // nullopt, which fails the caller's comparison instead of hanging the test.
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(1);
  while (Clock::now() < deadline) {
    to.receive();
    if (std::optional<std::string> got = to.takeMessage()) return got;
    (void)waitReadable(to.fd(), deadline);
  }
  return std::nullopt;
}

TEST(Admission, TheRightCodeOpensBothStreams) {
  const HostSecret secret = hostSecretOf(kCode);
  Handshake done = shake(secret, kCode);
  ASSERT_EQ(done.host.admission, Admission::accepted);
  ASSERT_EQ(done.guest.failure, JoinFailure::none);
  // One message each way, since each direction has a stream of its own: a key goes from guest to
  // host, a tone from host to guest.
  EXPECT_EQ(passOn(*done.guest.link, *done.host.link, keyMessage("a")), keyMessage("a"));
  EXPECT_EQ(passOn(*done.host.link, *done.guest.link, toneMessage({440, 2})),
            toneMessage({440, 2}));
  EXPECT_FALSE(done.host.link->lost());
  EXPECT_FALSE(done.guest.link->lost());
}

TEST(Admission, AWrongCodeIsRefusedAndTheLastChanceSaysTheHostCloses) {
  const HostSecret secret = hostSecretOf(kCode);
  // Only the last digit differs from kCode, 43 instead of 42, so a nearly right code must fail
  // like any other.
  Handshake wrong = shake(secret, "tanne-koffer-mond-regen-43");
  EXPECT_EQ(wrong.host.admission, Admission::wrongCode);
  EXPECT_EQ(wrong.guest.failure, JoinFailure::wrongCode);
  EXPECT_EQ(wrong.guest.link, nullptr);
  // With lastChance set the host's own result stays wrongCode; only the guest hears the
  // difference.
  Handshake last = shake(secret, "abend-abend-abend-abend-0", true);
  EXPECT_EQ(last.host.admission, Admission::wrongCode);
  EXPECT_EQ(last.guest.failure, JoinFailure::wrongCodeClosed);
}

TEST(Admission, ABusyOrClosedHostTurnsTheGuestAway) {
  for (const auto& [status, failure] : {std::pair{HostStatus::busy, JoinFailure::busy},
                                        std::pair{HostStatus::closed, JoinFailure::closed}}) {
    auto [hostEnd, guestEnd] = socketPair();
    // No second thread is needed: the refusal waits in the socket until joinHost reads it.
    turnAway(std::move(hostEnd), status);
    EXPECT_EQ(joinHost(std::move(guestEnd), kCode).failure, failure);
  }
}

// A host that does not know the code but answers "accepted" anyway is not believed.
TEST(Admission, TheGuestRefusesAHostThatCannotProveTheKey) {
  auto [hostEnd, guestEnd] = socketPair();
  auto impostor = std::async(std::launch::async, [fd = std::move(hostEnd)] {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    // The host speaks first: its hello, then the guest's proof, then the host's answer. The
    // impostor keeps to that order, so only the proof in its answer can give it away.
    Hello hello;
    (void)writeAll(fd.get(), frameOf(encodeHello(hello)), deadline);
    FrameReader frames;
    std::string bytes;
    // Reads until the guest's proof is in as one whole frame, or five seconds have passed. The
    // frame is thrown away, as this host checks nothing.
    while (!frames.next() && waitReadable(fd.get(), deadline)) {
      bytes.clear();
      (void)readWaiting(fd.get(), bytes);
      frames.add(bytes);
    }
    HostAnswer answer;  // a proof of zeros
    (void)writeAll(fd.get(), frameOf(encodeHostAnswer(answer)), deadline);
  });
  const Joined joined = joinHost(std::move(guestEnd), kCode);
  impostor.get();
  EXPECT_EQ(joined.failure, JoinFailure::noAnswer);
  EXPECT_EQ(joined.link, nullptr);
}

TEST(Admission, GarbageOrAnotherVersionFailsWithoutAnAnswer) {
  const HostSecret secret = hostSecretOf(kCode);
  GuestProof otherVersion;
  otherVersion.version = kProtocolVersion + 1;
  // A whole frame that holds no proof, a proof with a version one too high, and a bare header
  // announcing 0xffffffff bytes.
  for (const std::string& sent : {frameOf("Hallo"), frameOf(encodeGuestProof(otherVersion)),
                                  std::string("\xff\xff\xff\xff", 4)}) {
    auto [hostEnd, guestEnd] = socketPair();
    (void)writeAll(guestEnd.get(), sent, Clock::now() + std::chrono::seconds(1));
    // guestEnd stays open during the call, so the failure comes from the bytes sent and not from a
    // closed stream. The 100 ms show that the host gives up at once instead of waiting for more.
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(admitGuest(std::move(hostEnd), secret, false).admission, Admission::failed);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
  }
  // The other way round the guest can name the reason: a hello with a later version gives
  // otherVersion, where the host above reports just failed.
  Hello future;
  future.version = kProtocolVersion + 1;
  auto [hostEnd, guestEnd] = socketPair();
  (void)writeAll(hostEnd.get(), frameOf(encodeHello(future)),
                 Clock::now() + std::chrono::seconds(1));
  EXPECT_EQ(joinHost(std::move(guestEnd), kCode).failure, JoinFailure::otherVersion);
}

// After the handshake: a forged or replayed frame, a frame over the cap and a peer that goes
// away all end the link.
TEST(PeerLink, ForgedFramesAndClosedPeersEndTheLink) {
  const HostSecret secret = hostSecretOf(kCode);
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The first case is framed correctly but its 40 bytes were never sealed by the peer. The second
  // is a header for 0x4001 = 16385 bytes, one over the cap. Empty bytes stand for a guest that
  // hangs up.
  const Case cases[] = {
      {"forged frame", frameOf(std::string(40, '\x55'))},
      {"oversized frame", std::string("\x00\x00\x40\x01", 4)},
      {"nothing but the end", ""},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh handshake, because a lost link cannot be used for the next one.
    Handshake done = shake(secret, kCode);
    ASSERT_EQ(done.host.admission, Admission::accepted);
    PeerLink& host = *done.host.link;
    PeerLink& guest = *done.guest.link;
    if (c.bytes.empty()) {
      // Destroying the link closes its socket. The reference `guest` dangles from here on and must
      // not be used below.
      done.guest.link.reset();
    } else {
      // Writes to the descriptor directly, past PeerLink::send, which would turn the bytes into a
      // valid message.
      ASSERT_TRUE(writeAll(guest.fd(), c.bytes, Clock::now() + std::chrono::seconds(1)));
    }
    // A closed peer also makes the socket readable, so this one wait serves all three cases.
    ASSERT_TRUE(waitReadable(host.fd(), Clock::now() + std::chrono::milliseconds(100)));
    host.receive();
    EXPECT_TRUE(host.lost()) << c.what;
    EXPECT_FALSE(host.takeMessage()) << c.what;
  }
}

}  // namespace
}  // namespace karomatik::net
