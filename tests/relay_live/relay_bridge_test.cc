// The terminal's bridges over a live relay: a host's game and a guest's game, each a plain
// loopback connection, exchange their frames through two bridges and the relay as if
// connected to each other; a relay that dies ends both.
#include "frontends/relay_link/relay_bridge.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <string>

#include "frontends/net/frames.h"
#include "relay_live/relay_harness.h"

namespace karomatik::relay_test {
namespace {

using relay::RelayBridge;
using relay::RelayLink;

// A listener on 127.0.0.1 as the host's game has one.
struct GameListener {
  GameListener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 4);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  ~GameListener() { ::close(fd); }
  int fd;
  unsigned short port;
};

RelayLink linkTo(unsigned short port) {
  const auto link =
      relay::relayLinkOf("http://127.0.0.1:" + std::to_string(port) + "/#" + randomChannel());
  EXPECT_TRUE(link);
  return *link;
}

// Reads whole frames from `fd` until `count` have come (or the stream ends).
std::vector<std::string> framesFrom(int fd, std::size_t count) {
  net::FrameReader reader;
  std::vector<std::string> frames;
  char bytes[4096];
  while (frames.size() < count) {
    const auto got = ::recv(fd, bytes, sizeof bytes, 0);
    if (got <= 0) break;
    reader.add(std::string_view(bytes, static_cast<std::size_t>(got)));
    while (auto frame = reader.next()) frames.push_back(*frame);
  }
  return frames;
}

void sendFrame(int fd, const std::string& payload) {
  const auto bytes = net::frameOf(payload);
  ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
            static_cast<ssize_t>(bytes.size()));
}

TEST(RelayBridge, TwoGamesTalkThroughTheRelayAsOverTcp) {
  RelayProcess relay;
  GameListener game;
  const auto link = linkTo(relay.port());
  const auto host = RelayBridge::host(link, {"127.0.0.1", game.port}, std::chrono::seconds(5));
  // The guest's bridge is ready once the host's game, reached for the guest, spoke first.
  auto joining = std::async(std::launch::async,
                            [&link] { return RelayBridge::guest(link, std::chrono::seconds(5)); });
  const int atHost = ::accept(game.fd, nullptr, nullptr);
  ASSERT_GE(atHost, 0);
  sendFrame(atHost, "hallo");
  const auto guest = joining.get();
  const int atGuest = rawConnect(static_cast<unsigned short>(guest->local().port));
  ASSERT_GE(atGuest, 0);
  EXPECT_EQ(framesFrom(atGuest, 1), std::vector<std::string>{"hallo"});
  const std::string big(net::kMaxFrameBytes, '\x01');
  sendFrame(atGuest, "beweis");
  sendFrame(atGuest, big);
  EXPECT_EQ(framesFrom(atHost, 2), (std::vector<std::string>{"beweis", big}));

  relay.process().kill();
  EXPECT_TRUE(endsWithin(atHost, std::chrono::seconds(10))) << "the host's game sees its guest go";
  EXPECT_TRUE(endsWithin(atGuest, std::chrono::seconds(10))) << "the guest's game sees the host go";
  ::close(atHost);
  ::close(atGuest);
}

TEST(RelayBridge, HostsGameDoneWithItsGuestEndsHimAndFreesTheSeat) {
  RelayProcess relay;
  GameListener game;
  const auto link = linkTo(relay.port());
  const auto host = RelayBridge::host(link, {"127.0.0.1", game.port}, std::chrono::seconds(5));
  for (const char* hello : {"erster", "zweiter"}) {
    auto joining = std::async(
        std::launch::async, [&link] { return RelayBridge::guest(link, std::chrono::seconds(5)); });
    const int atHost = ::accept(game.fd, nullptr, nullptr);
    ASSERT_GE(atHost, 0);
    sendFrame(atHost, hello);
    const auto guest = joining.get();
    const int atGuest = rawConnect(static_cast<unsigned short>(guest->local().port));
    ASSERT_GE(atGuest, 0);
    EXPECT_EQ(framesFrom(atGuest, 1), std::vector<std::string>{hello});
    // The host's game drops its guest (a lost heartbeat, a frame that did not open): the
    // guest's game sees its connection end, told by the relay that the host is gone.
    ::close(atHost);
    EXPECT_TRUE(endsWithin(atGuest, std::chrono::seconds(10))) << hello;
    EXPECT_EQ(guest->closeCode(), 4001U);
    ::close(atGuest);
  }
}

TEST(RelayBridge, RefusalsAreToldInGerman) {
  RelayProcess relay;
  GameListener game;
  const auto link = linkTo(relay.port());
  try {
    (void)RelayBridge::guest(link, std::chrono::seconds(5));
    ADD_FAILURE() << "joined a channel nobody hosts";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "unter diesem Link wartet kein Spiel (mehr)");
  }
  const auto host = RelayBridge::host(link, {"127.0.0.1", game.port}, std::chrono::seconds(5));
  try {
    (void)RelayBridge::host(link, {"127.0.0.1", game.port}, std::chrono::seconds(5));
    ADD_FAILURE() << "a second host";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "das Spiel unter diesem Link hat schon einen zweiten Spieler");
  }
  relay.process().kill();
  try {
    (void)RelayBridge::host(link, {"127.0.0.1", game.port}, std::chrono::seconds(5));
    ADD_FAILURE() << "a relay that is gone";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()).find("keine Verbindung zum Relay-Server"), 0U);
  }
}

}  // namespace
}  // namespace karomatik::relay_test
