// The terminal's bridges over a live relay: a host's game and a guest's game, each a plain
// loopback connection, exchange their frames through two bridges and the relay as if
// connected to each other; a relay that dies ends both.
#include "frontends/relay_link/relay_bridge.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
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
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, 10000) <= 0) break;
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

// A relay, and a host's game whose bridge opened a channel there.
struct HostedChannel {
  RelayProcess relay;
  GameListener game;
  RelayLink link = linkTo(relay.port());
  std::unique_ptr<RelayBridge> host =
      RelayBridge::host(link, {"127.0.0.1", game.port}, std::chrono::seconds(5));
};

// A guest's bridge joined at `link`, ready once the host's game, reached at `game` for him,
// said `hello` first; and the host's game's end of that connection.
struct JoinedGuest {
  std::unique_ptr<RelayBridge> bridge;
  int atHost = -1;
};
JoinedGuest joinAfterHello(const RelayLink& link, const GameListener& game,
                           const std::string& hello) {
  auto joining = std::async(std::launch::async,
                            [&link] { return RelayBridge::guest(link, std::chrono::seconds(5)); });
  JoinedGuest joined;
  joined.atHost = ::accept(game.fd, nullptr, nullptr);
  if (joined.atHost >= 0) sendFrame(joined.atHost, hello);
  joined.bridge = joining.get();
  return joined;
}

TEST(RelayBridge, TwoGamesTalkThroughTheRelayAsOverTcp) {
  HostedChannel hosted;
  auto& [relay, game, link, host] = hosted;
  const auto [guest, atHost] = joinAfterHello(link, game, "hallo");
  ASSERT_GE(atHost, 0);
  const int atGuest = guest->takeGame().release();
  ASSERT_GE(atGuest, 0);
  EXPECT_FALSE(guest->takeGame().valid()) << "the game's connection is taken once";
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
  HostedChannel hosted;
  auto& [relay, game, link, host] = hosted;
  for (const char* hello : {"erster", "zweiter"}) {
    const auto [guest, atHost] = joinAfterHello(link, game, hello);
    ASSERT_GE(atHost, 0);
    const int atGuest = guest->takeGame().release();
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

// The TCP ports this process listens on, over IPv4 and IPv6.
std::set<unsigned short> portsListenedOnHere() {
  std::set<std::string> sockets;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (!error && target.starts_with("socket:["))
      sockets.insert(target.substr(8, target.size() - 9));
  }
  std::set<unsigned short> ports;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream lines(table);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
          timeout >> inode;
      if (state == "0A" && sockets.contains(inode)) {
        ports.insert(static_cast<unsigned short>(
            std::stoul(local.substr(local.rfind(':') + 1), nullptr, 16)));
      }
    }
  }
  return ports;
}

TEST(RelayBridge, AnotherLocalUserCannotTakeTheGuestsConnection) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can act as a second local user (uid 65534)";
  HostedChannel hosted;
  auto& [relay, game, link, host] = hosted;
  const auto [guest, atHost] = joinAfterHello(link, game, "hallo");
  ASSERT_GE(atHost, 0);
  // Before the guest's game takes its connection, a second local user connects to every port
  // this process listens on but the host's game's (where anyone is a guest who needs the
  // code): none leads to the guest's bridge.
  auto ports = portsListenedOnHere();
  ports.erase(game.port);
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
    int reached = 0;
    for (const unsigned short port : ports) {
      const int fd = rawConnect(port);
      if (fd >= 0) ++reached;
    }
    ::_exit(reached);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "ports of the guest's side another user reached";
  const int atGuest = guest->takeGame().release();
  ASSERT_GE(atGuest, 0);
  EXPECT_EQ(framesFrom(atGuest, 1), std::vector<std::string>{"hallo"});
  ::close(atGuest);
  ::close(atHost);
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
