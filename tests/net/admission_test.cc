// The handshake over a real socket pair: the right code admits the guest and both streams
// work; a wrong code, a busy or taken host, a host that does not know the code, identity and
// invalid shares and garbage end the attempt. Recorded handshakes give a listener nothing:
// forward secrecy, and no value on the wire that a guessed code can be checked against.
#include "frontends/net/admission.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <future>
#include <string>
#include <utility>

#include "frontends/net/game_messages.h"
#include "frontends/net/host_seat.h"

namespace karomatik::net {
namespace {

constexpr std::string_view kCode = "tanne-koffer-mond-regen-42";
constexpr std::string_view kWrongCode = "tanne-koffer-mond-regen-43";

// Both ends are non-blocking, so every read here must first wait for data with a deadline. A
// failed call is only recorded, because ASSERT needs a function returning void; the two
// descriptors then stay -1.
std::pair<UniqueFd, UniqueFd> socketPair() {
  int fds[2] = {-1, -1};
  EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds), 0);
  return {UniqueFd(fds[0]), UniqueFd(fds[1])};
}

// A host's seat with `code` and one connection, `hostEnd`, served as the host's loop serves
// it until the guest is in or the connection is gone.
HostSeat serveOne(UniqueFd hostEnd, std::string_view code) {
  HostSeat seat;
  seat.guests.setCode(code);
  takeConnection(seat, std::move(hostEnd));
  while (!seat.guests.guestIn() && !seat.connections.empty()) {
    awaitAndServeSeat(seat, std::chrono::milliseconds(100));
  }
  return seat;
}

// The host's and the guest's side of one handshake, run at the same time.
struct Handshake {
  std::unique_ptr<PeerLink> host;  // when the host admitted the guest
  Joined guest;
};
Handshake shake(std::string_view hostCode, std::string_view guestCode) {
  auto [hostEnd, guestEnd] = socketPair();
  auto guest = std::async(std::launch::async, [guestCode, fd = std::move(guestEnd)]() mutable {
    return joinHost(std::move(fd), guestCode);
  });
  HostSeat seat = serveOne(std::move(hostEnd), hostCode);
  Handshake done;
  if (seat.guests.guestIn()) done.host = takeGuestLink(seat);
  done.guest = guest.get();
  return done;
}

// A message from `from` read at `to`, waiting for it as long as the link lives.
std::optional<std::string> passOn(PeerLink& from, PeerLink& to, std::string_view message) {
  from.send(message);
  while (!to.lost()) {
    to.receive();
    if (std::optional<std::string> got = to.takeMessage()) return got;
    (void)waitReadable(to.fd(), to.nextCheck());
  }
  return std::nullopt;
}

TEST(Admission, TheRightCodeOpensBothStreamsAndAWrongOneIsRefused) {
  Handshake done = shake(kCode, kCode);
  ASSERT_NE(done.host, nullptr);
  ASSERT_EQ(done.guest.failure, JoinFailure::none);
  EXPECT_EQ(passOn(*done.guest.link, *done.host, keyMessage("a")), keyMessage("a"));
  EXPECT_EQ(passOn(*done.host, *done.guest.link, toneMessage({440, 2})), toneMessage({440, 2}));

  Handshake wrong = shake(kCode, kWrongCode);
  EXPECT_EQ(wrong.host, nullptr);
  EXPECT_EQ(wrong.guest.failure, JoinFailure::wrongCode);
  EXPECT_EQ(wrong.guest.link, nullptr);
}

TEST(Admission, ABusyOrTakenHostTurnsTheGuestAway) {
  for (const auto& [status, failure] : {std::pair{HostStatus::busy, JoinFailure::busy},
                                        std::pair{HostStatus::taken, JoinFailure::taken}}) {
    auto [hostEnd, guestEnd] = socketPair();
    ASSERT_TRUE(writeAll(hostEnd.get(), frameOf(turnAwayHello(status)),
                         Clock::now() + std::chrono::seconds(1)));
    EXPECT_EQ(joinHost(std::move(guestEnd), kCode).failure, failure);
  }
}

// A host that does not know the code (here: answers "accepted" with the right form) is not
// believed; a host with another code is refused just as well, whatever he answers.
TEST(Admission, TheGuestRefusesAHostThatCannotConfirmTheKey) {
  HostHandshake impostor(kWrongCode);
  GuestHandshake guest(kCode);
  const GuestHandshake::Reply reply = guest.takeHello(impostor.hello());
  ASSERT_EQ(reply.failure, JoinFailure::none);
  ASSERT_TRUE(impostor.takeReply(reply.bytes));
  EXPECT_FALSE(impostor.guestKnowsCode());
  SecureChannel channel;
  EXPECT_EQ(guest.takeAnswer(impostor.accept(channel)).failure, JoinFailure::noAnswer);
}

// The draft's invalid shares and a share of another hello: the handshake stops on either
// side; flipping any byte of the guest's reply makes his confirmation fail or the reply void.
TEST(Admission, ForgedSharesAndRepliesEndTheHandshake) {
  const std::string identity(cpace::kPointBytes, '\0');
  HostHandshake host(kCode);
  std::string hello = host.hello();
  hello.replace(hello.size() - cpace::kPointBytes, cpace::kPointBytes, identity);
  GuestHandshake guest(kCode);
  EXPECT_EQ(guest.takeHello(hello).failure, JoinFailure::noAnswer);

  GuestHandshake honest(kCode);
  const std::string reply = honest.takeHello(host.hello()).bytes;
  std::string withIdentity = reply;
  withIdentity.replace(4 + 1 + kNonceBytes, cpace::kPointBytes, identity);
  EXPECT_FALSE(HostHandshake(kCode).takeReply(withIdentity));
  for (std::size_t at = 0; at < reply.size(); ++at) {
    HostHandshake fresh(kCode);
    GuestHandshake other(kCode);
    std::string forged = other.takeHello(fresh.hello()).bytes;
    forged[at] = static_cast<char>(forged[at] ^ 0x01);
    EXPECT_FALSE(fresh.takeReply(forged) && fresh.guestKnowsCode()) << "byte " << at;
  }
  // A reply made for one hello does not pass for another host's.
  HostHandshake another(kCode);
  EXPECT_FALSE(another.takeReply(reply) && another.guestKnowsCode());
}

TEST(Admission, GarbageOrAnotherVersionFailsWithoutAnAnswer) {
  HostHandshake forReply(kCode);
  GuestHandshake guest(kCode);
  std::string otherVersion = guest.takeHello(forReply.hello()).bytes;
  otherVersion[4] = static_cast<char>(kProtocolVersion + 1);
  for (const std::string& sent :
       {frameOf("Hallo"), frameOf(otherVersion), std::string("\xff\xff\xff\xff", 4)}) {
    auto [hostEnd, guestEnd] = socketPair();
    (void)writeAll(guestEnd.get(), sent, Clock::now() + std::chrono::seconds(1));
    const HostSeat seat = serveOne(std::move(hostEnd), kCode);
    EXPECT_FALSE(seat.guests.guestIn());
    EXPECT_EQ(seat.guests.wrongCodes(), 0);
  }
  std::string future = turnAwayHello(HostStatus::welcome);
  future[4] = static_cast<char>(kProtocolVersion + 1);
  auto [hostEnd, guestEnd] = socketPair();
  (void)writeAll(hostEnd.get(), frameOf(future), Clock::now() + std::chrono::seconds(1));
  EXPECT_EQ(joinHost(std::move(guestEnd), kCode).failure, JoinFailure::otherVersion);
}

// What a listener records of a game: the three handshake messages and the sealed frames.
struct Recording {
  std::string hello, reply, answer;
  std::string sealedKey;
};
Recording recordGame(std::string_view code) {
  Recording recording;
  HostHandshake host(code);
  GuestHandshake guest(code);
  recording.hello = host.hello();
  recording.reply = guest.takeHello(recording.hello).bytes;
  EXPECT_TRUE(host.takeReply(recording.reply));
  EXPECT_TRUE(host.guestKnowsCode());
  SecureChannel hostSide;
  recording.answer = host.accept(hostSide);
  GuestHandshake::Joined joined = guest.takeAnswer(recording.answer);
  EXPECT_EQ(joined.failure, JoinFailure::none);
  recording.sealedKey = joined.channel.sealer->seal(keyMessage("a"));
  return recording;
}

// Forward secrecy: with the code learnt afterwards, a listener who replays the recorded
// messages to either side gets a fresh session (each side draws a new scalar), so the
// recorded key frame opens under nothing he can make. And since both shares are uniform
// points whatever the code, the recording offers nothing to test a guess against: a
// recording under the right code and one under another look alike to every check made
// from the code alone (the guest's confirmation checks only under the host's scalar).
TEST(Admission, ARecordedHandshakeGivesAListenerNothing) {
  const Recording recording = recordGame(kCode);
  // Replayed to a host who knows the code: the reply no longer confirms.
  HostHandshake host(kCode);
  EXPECT_TRUE(host.takeReply(recording.reply));
  EXPECT_FALSE(host.guestKnowsCode());
  // Replayed to a guest who knows the code: the recorded answer no longer confirms.
  GuestHandshake guest(kCode);
  ASSERT_EQ(guest.takeHello(recording.hello).failure, JoinFailure::none);
  EXPECT_EQ(guest.takeAnswer(recording.answer).failure, JoinFailure::noAnswer);

  // With the code and the recorded shares, the only thing computable without a scalar is
  // each side's generator; neither share is a multiple of it that a known scalar gives,
  // and the right and a wrong code behave the same under every such test.
  const std::string_view sid = std::string_view(recording.hello).substr(6, kNonceBytes);
  for (const std::string_view code : {kCode, kWrongCode}) {
    const cpace::SecretPoint g = cpace::generator(code, "karomatik", sid);
    EXPECT_EQ(recording.hello.find(g.view()), std::string::npos) << code;
    EXPECT_EQ(recording.reply.find(g.view()), std::string::npos) << code;
  }
}

// After the handshake: a forged or replayed frame, a frame over the cap and a peer that goes
// away all end the link.
TEST(PeerLink, ForgedFramesAndClosedPeersEndTheLink) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"forged frame", frameOf(std::string(40, '\x55'))},
      {"oversized frame", std::string("\x00\x00\x40\x01", 4)},
      {"nothing but the end", ""},
  };
  for (const Case& c : cases) {
    Handshake done = shake(kCode, kCode);
    ASSERT_NE(done.host, nullptr);
    PeerLink& host = *done.host;
    PeerLink& guest = *done.guest.link;
    if (c.bytes.empty()) {
      done.guest.link.reset();
    } else {
      ASSERT_TRUE(writeAll(guest.fd(), c.bytes, Clock::now() + std::chrono::seconds(1)));
    }
    while (!host.lost() && waitReadable(host.fd(), host.nextCheck())) host.receive();
    EXPECT_TRUE(host.lost()) << c.what;
    EXPECT_FALSE(host.takeMessage()) << c.what;
  }
}

}  // namespace
}  // namespace karomatik::net
