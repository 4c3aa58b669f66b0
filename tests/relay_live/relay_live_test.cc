// The relay as a process on loopback, attacked and used as clients would: pairs that must
// carry their frames unchanged, and strangers who send too much, too slowly, too often or
// nothing at all.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "relay_live/relay_harness.h"

namespace karomatik::relay_test {
namespace {

using Kind = Received::Kind;

// Long enough for any state to come on a machine under load; a test that passes never waits
// for it.
constexpr std::chrono::seconds kLongWait{60};

// AddressSanitizer holds freed memory back for a while, so a sanitized relay's resident set
// says nothing of what it keeps.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeasured = false;
#else
constexpr bool kMemoryMeasured = true;
#endif

std::string randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// A host whose channel the relay opened.
struct Host : ChannelClient {
  Host(unsigned short port, const std::string& channel)
      : ChannelClient(port, "/ws/host/" + channel) {
    EXPECT_EQ(receive().bytes, "open");
  }
};

// A host and his guest on a fresh channel; the host has heard that the guest came.
struct Pair {
  Pair(unsigned short port, const std::string& channel = randomChannel(),
       unsigned short guestPort = 0)
      : host(port, channel), guest(guestPort != 0 ? guestPort : port, "/ws/join/" + channel) {
    const auto arrived = host.receive();
    EXPECT_EQ(arrived.kind, Kind::text);
    EXPECT_EQ(arrived.bytes, "guest");
  }
  Host host;
  ChannelClient guest;
};

void expectCarried(Pair& pair, unsigned seed) {
  for (const std::size_t size : {1U, 2U, 125U, 126U, 65535U, 16 * 1024U + 4U, 60000U}) {
    const auto there = randomBytes(size, seed + static_cast<unsigned>(size));
    pair.host.sendBinary(there);
    const auto atGuest = pair.guest.receive();
    ASSERT_EQ(atGuest.kind, Kind::binary);
    EXPECT_EQ(atGuest.bytes, there);
    const auto back = randomBytes(size, seed + 1 + static_cast<unsigned>(size));
    pair.guest.sendBinary(back);
    const auto atHost = pair.host.receive();
    ASSERT_EQ(atHost.kind, Kind::binary);
    EXPECT_EQ(atHost.bytes, back);
  }
}

TEST(RelayLive, PairCarriesBinaryFramesUnchangedBothWays) {
  RelayProcess relay;
  Pair pair(relay.port());
  expectCarried(pair, 1);
}

TEST(RelayLive, GuestMayLeaveAndAnotherRejoinTheChannel) {
  RelayProcess relay;
  const auto channel = randomChannel();
  Host host(relay.port(), channel);
  {
    ChannelClient guest(relay.port(), "/ws/join/" + channel);
    EXPECT_EQ(host.receive().bytes, "guest");
    guest.close();
  }
  EXPECT_EQ(host.receive().bytes, "left");
  ChannelClient again(relay.port(), "/ws/join/" + channel);
  EXPECT_EQ(host.receive().bytes, "guest");
  again.sendBinary("hallo");
  EXPECT_EQ(host.receive().bytes, "hallo");
}

TEST(RelayLive, GuestIsEndedWhenHisHostGoesOrIsDoneWithHim) {
  RelayProcess relay;
  {
    Pair pair(relay.port());
    pair.host.close();
    EXPECT_EQ(pair.guest.receive().closeCode, 4001U) << "a host who closed";
  }
  {
    Pair pair(relay.port());
    ::shutdown(pair.host.fd(), SHUT_RDWR);
    EXPECT_EQ(pair.guest.receive().closeCode, 4001U) << "a host whose connection broke";
  }
  // A host done with his guest says so; the channel stays for another, and a guest's word
  // is a text frame like any other.
  const auto channel = randomChannel();
  Pair pair(relay.port(), channel);
  pair.host.sendText("drop");
  EXPECT_EQ(pair.guest.receive().closeCode, 4001U) << "a guest the host is done with";
  EXPECT_EQ(pair.host.receive().bytes, "left");
  ChannelClient again(relay.port(), "/ws/join/" + channel);
  EXPECT_EQ(pair.host.receive().bytes, "guest");
  again.sendText("drop");
  EXPECT_EQ(again.receive().closeCode, 1003U);
  EXPECT_EQ(pair.host.receive().bytes, "left");
}

TEST(RelayLive, EachRefusalHasItsCloseCode) {
  RelayProcess relay({"--channels-per-address", "2"});
  const auto channel = randomChannel();
  Pair pair(relay.port(), channel);

  ChannelClient third(relay.port(), "/ws/join/" + channel);
  EXPECT_EQ(third.receive().closeCode, 4003U) << "a third connection on a channel";
  ChannelClient secondHost(relay.port(), "/ws/host/" + channel);
  EXPECT_EQ(secondHost.receive().closeCode, 4003U) << "a second host for a channel";
  ChannelClient nobody(relay.port(), "/ws/join/" + randomChannel());
  EXPECT_EQ(nobody.receive().closeCode, 4004U) << "a guest of a channel nobody hosts";

  Host another(relay.port(), randomChannel());
  ChannelClient tooMany(relay.port(), "/ws/host/" + randomChannel());
  EXPECT_EQ(tooMany.receive().closeCode, 4029U) << "a third channel of one address";

  pair.host.sendText("unverschlüsselt");
  EXPECT_EQ(pair.host.receive().closeCode, 1003U) << "a text frame";
  EXPECT_EQ(pair.guest.receive().closeCode, 4001U) << "the guest of a host who is gone";
}

TEST(RelayLive, PageOfAForeignSiteCannotOpenOrJoinAChannel) {
  RelayProcess relay({"--page-origin", "https://spiel.example.org"});
  const auto own = "http://127.0.0.1:" + std::to_string(relay.port());
  const auto channel = randomChannel();
  for (const std::string& foreign :
       {std::string("https://evil.example"), std::string("http://127.0.0.1:1"), std::string("null"),
        own + ".evil.example"}) {
    EXPECT_THROW(ChannelClient(relay.port(), "/ws/host/" + channel, "127.0.0.1", foreign),
                 std::runtime_error)
        << "a host from " << foreign;
  }
  Host host(relay.port(), channel);
  EXPECT_THROW(
      ChannelClient(relay.port(), "/ws/join/" + channel, "127.0.0.1", "https://evil.example"),
      std::runtime_error)
      << "a guest from a foreign page";
  // The relay's own page and a listed one may; the refused ones took no seat.
  ChannelClient guest(relay.port(), "/ws/join/" + channel, "127.0.0.1", own);
  EXPECT_EQ(host.receive().bytes, "guest");
  guest.close();
  EXPECT_EQ(host.receive().bytes, "left");
  ChannelClient listed(relay.port(), "/ws/join/" + channel, "127.0.0.1",
                       "https://spiel.example.org");
  EXPECT_EQ(host.receive().bytes, "guest");
}

TEST(RelayLive, OversizeFrameEndsItsSenderAndOtherPairsGoOn) {
  RelayProcess relay({"--max-frame-bytes", "32768", "--max-queued-bytes", "65536"});
  Pair pair(relay.port());
  Pair other(relay.port());
  pair.host.sendBinary(std::string(32768 + 1, 'x'));
  EXPECT_EQ(pair.host.receive().closeCode, 1009U);
  EXPECT_EQ(pair.guest.receive().closeCode, 4001U);
  other.host.sendBinary(std::string(32768, 'y'));
  EXPECT_EQ(other.guest.receive().bytes, std::string(32768, 'y'));
}

TEST(RelayLive, SlowReaderIsEndedAndTheRelayDoesNotGrow) {
  RelayProcess relay({"--max-queued-bytes", "262144"});
  Pair slow(relay.port());
  Pair other(relay.port());
  // The guest stops reading: his socket's buffers fill, then the relay's queue for him.
  const int small = 4096;
  ::setsockopt(slow.guest.fd(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  const long before = relay.process().residentKb();
  const auto frame = std::string(60000, 'z');
  for (int sent = 0; sent < 400; ++sent) slow.host.sendBinary(frame);
  const auto ended = slow.host.receive();
  EXPECT_EQ(ended.kind, Kind::text);
  EXPECT_EQ(ended.bytes, "left") << "the slow guest was ended, his host told";
  if (kMemoryMeasured) {
    EXPECT_LT(relay.process().residentKb() - before, 4 * 1024) << "more than 4 MB for one reader";
  }
  other.host.sendBinary("weiter");
  EXPECT_EQ(other.guest.receive().bytes, "weiter");
}

TEST(RelayLive, GarbageBeforeTheUpgradeIsRefusedAndTheRelayServesOn) {
  RelayProcess relay({"--handshake-seconds", "2"});
  for (const std::string& garbage :
       {std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11),
        std::string("GET / HTTP/1.1\r\nHost: x\r\n") + std::string(20000, 'A') + "\r\n\r\n",
        std::string("GET /ws/host/zz HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\n"
                    "Connection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
                    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n"),
        std::string("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n") +
            std::string(1000, 'B'),
        std::string("\r\n\r\n\0\0\0\0", 8)}) {
    const int fd = rawConnect(relay.port());
    ASSERT_GE(fd, 0);
    ::send(fd, garbage.data(), garbage.size(), MSG_NOSIGNAL);
    EXPECT_TRUE(endsWithin(fd, std::chrono::seconds(15))) << garbage.substr(0, 40);
    ::close(fd);
  }
  Pair pair(relay.port());
  pair.host.sendBinary("noch da");
  EXPECT_EQ(pair.guest.receive().bytes, "noch da");
}

TEST(RelayLive, ThousandsOfIdleConnectionsStayWithinTheLimitsAndPairsGoOn) {
  constexpr std::size_t kMemory = 64 * 1024 * 1024;
  RelayProcess relay({"--handshake-seconds", "2", "--connections-per-address", "100",
                      "--max-memory-bytes", std::to_string(kMemory)});
  const long before = relay.process().residentKb();
  std::vector<int> idle;
  // 3000 from one address, 100 each from thirty others: none says anything.
  for (int i = 0; i < 3000; ++i) idle.push_back(rawConnect(relay.port(), "127.0.0.2"));
  for (int a = 0; a < 30; ++a) {
    for (int i = 0; i < 100; ++i) {
      idle.push_back(rawConnect(relay.port(), "127.0.1." + std::to_string(a + 1)));
    }
  }
  Pair pair(relay.port());
  pair.host.sendBinary("mitten drin");
  EXPECT_EQ(pair.guest.receive().bytes, "mitten drin");
  EXPECT_LT(relay.process().openFiles(), 100 + 30 * 100 + 50) << "one address past its limit";
  if (kMemoryMeasured) {
    EXPECT_LT((relay.process().residentKb() - before) * 1024, static_cast<long>(kMemory));
  }
  // After the handshake deadline the relay has let them all go.
  int ended = 0;
  for (const int fd : idle) {
    if (fd >= 0 && endsWithin(fd, std::chrono::seconds(10))) ++ended;
    if (fd >= 0) ::close(fd);
  }
  EXPECT_EQ(ended, static_cast<int>(
                       std::count_if(idle.begin(), idle.end(), [](int fd) { return fd >= 0; })));
  pair.guest.sendBinary("danach");
  EXPECT_EQ(pair.host.receive().bytes, "danach");
}

TEST(RelayLive, OutOfFileDescriptorsTheRelayWaitsAndServesOnceSomeAreFree) {
  // Room for a few connections only; sixty wait in the backlog, each given up on at the
  // handshake deadline, and the relay does not spin on the accepts that fail meanwhile.
  RelayProcess relay({"--handshake-seconds", "1", "--connections-per-address", "0"},
                     {"/usr/bin/prlimit", "--nofile=24"});
  const double cpuBefore = relay.process().cpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  std::vector<int> waiting;
  for (int i = 0; i < 60; ++i) waiting.push_back(rawConnect(relay.port()));
  for (const int fd : waiting) {
    EXPECT_TRUE(fd >= 0 && endsWithin(fd, std::chrono::seconds(30)));
    if (fd >= 0) ::close(fd);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(relay.process().cpuSeconds() - cpuBefore, 0.25 * seconds + 0.1)
      << "the relay spun for " << seconds << " s";
  Pair pair(relay.port());
  pair.host.sendBinary("wieder Platz");
  EXPECT_EQ(pair.guest.receive().bytes, "wieder Platz");
}

TEST(RelayLive, MemoryBudgetRefusesPastItsLimit) {
  // Room for a few connections only: the rest are refused, the first pair goes on.
  RelayProcess relay({"--max-memory-bytes", "131072", "--connections-per-address", "0"});
  Pair pair(relay.port());
  std::vector<std::unique_ptr<ChannelClient>> more;
  int refused = 0;
  for (int i = 0; i < 12; ++i) {
    try {
      more.push_back(std::make_unique<ChannelClient>(relay.port(), "/ws/host/" + randomChannel()));
    } catch (const std::runtime_error&) {
      ++refused;
    }
  }
  EXPECT_GT(refused, 0);
  pair.host.sendBinary("genug Platz");
  EXPECT_EQ(pair.guest.receive().bytes, "genug Platz");
}

TEST(RelayLive, SilentPairIsEndedAtTheIdleDeadlineWaitingHostIsNot) {
  RelayProcess relay({"--idle-seconds", "1"});
  // Every client below is read all the time, each on a thread of its own, so that each
  // answers the relay's pings as a live program does: only the idle rule may end them.
  const auto channel = randomChannel();
  Host waiting(relay.port(), channel);
  auto heard = std::async(std::launch::async, [&waiting] { return waiting.receive(kLongWait); });
  Pair pair(relay.port());
  auto atHost = std::async(std::launch::async, [&pair] { return pair.host.receive(kLongWait); });
  const auto guest = pair.guest.receive(kLongWait);
  const auto host = atHost.get();
  // Whichever is found silent first is ended; a guest whose host goes hears that, a host
  // whose guest goes hears that he left.
  ASSERT_EQ(guest.kind, Kind::closed);
  EXPECT_TRUE(guest.closeCode == 4008U || guest.closeCode == 4001U) << guest.closeCode;
  if (guest.closeCode == 4008U) {
    EXPECT_EQ(host.bytes, "left");
  } else {
    EXPECT_EQ(host.closeCode, 4008U);
  }
  // The pair's end came after the idle deadline, which the host without a guest, there
  // since before the pair, has outlived: a guest may still join him.
  ChannelClient late(relay.port(), "/ws/join/" + channel);
  const auto joined = heard.get();
  EXPECT_EQ(joined.kind, Kind::text);
  EXPECT_EQ(joined.bytes, "guest");
}

TEST(RelayLive, ChannelEndsWithItsLifetime) {
  RelayProcess relay({"--channel-seconds", "1"});
  Pair pair(relay.port());
  EXPECT_EQ(pair.host.receive(std::chrono::seconds(5)).closeCode, 4010U);
  EXPECT_EQ(pair.guest.receive(std::chrono::seconds(5)).closeCode, 4001U);
}

TEST(RelayLive, PairAcrossTwoInstancesThroughNats) {
  NatsProcess nats;
  RelayProcess first({"--nats", nats.url()});
  RelayProcess second({"--nats", nats.url()});
  const auto channel = randomChannel();
  Pair pair(first.port(), channel, second.port());
  expectCarried(pair, 7);

  ChannelClient third(second.port(), "/ws/join/" + channel);
  EXPECT_EQ(third.receive().closeCode, 4003U) << "a third connection, on the other instance";
  ChannelClient thief(second.port(), "/ws/host/" + channel);
  EXPECT_EQ(thief.receive().closeCode, 4003U) << "a host for a channel hosted elsewhere";
  ChannelClient nobody(second.port(), "/ws/join/" + randomChannel());
  EXPECT_EQ(nobody.receive().closeCode, 4004U);

  pair.guest.close();
  EXPECT_EQ(pair.host.receive().bytes, "left");
  ChannelClient again(first.port(), "/ws/join/" + channel);
  EXPECT_EQ(pair.host.receive().bytes, "guest");
  ChannelClient elsewhere(second.port(), "/ws/join/" + channel);
  EXPECT_EQ(elsewhere.receive().closeCode, 4003U);
  again.close();
  EXPECT_EQ(pair.host.receive().bytes, "left");
  ChannelClient back(second.port(), "/ws/join/" + channel);
  EXPECT_EQ(pair.host.receive().bytes, "guest");
  pair.host.sendText("drop");
  EXPECT_EQ(back.receive().closeCode, 4001U) << "the host on the other instance is done with him";
  EXPECT_EQ(pair.host.receive().bytes, "left");
  ChannelClient last(second.port(), "/ws/join/" + channel);
  EXPECT_EQ(pair.host.receive().bytes, "guest");
  ::shutdown(pair.host.fd(), SHUT_RDWR);
  EXPECT_EQ(last.receive().closeCode, 4001U) << "the host on the other instance went";
}

// What `command` prints on stdout.
std::string outputOf(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  char bytes[4096];
  while (pipe != nullptr) {
    const auto got = std::fread(bytes, 1, sizeof bytes, pipe);
    if (got == 0) break;
    output.append(bytes, got);
  }
  if (pipe != nullptr) ::pclose(pipe);
  return output;
}

// A site folder with a page, and a secret beside it that no path may reach.
struct SiteFolder {
  SiteFolder() {
    std::filesystem::create_directories(root / "site" / "font");
    std::ofstream(root / "site" / "index.html") << "<!DOCTYPE html><title>K</title>";
    std::ofstream(root / "site" / "font" / "a.js") << "1;";
    std::ofstream(root / "secret.txt") << "geheim";
  }
  ~SiteFolder() { std::filesystem::remove_all(root); }
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("relay-site-" + randomChannel());
};

TEST(RelayLive, ServesTheSiteWithItsPolicyAndNothingOutsideIt) {
  SiteFolder folder;
  RelayProcess relay({"--site", (folder.root / "site").string()});
  const std::string base =
      "curl -s --path-as-is -D - http://127.0.0.1:" + std::to_string(relay.port());
  const auto page = outputOf(base + "/");
  EXPECT_NE(page.find("200 OK"), std::string::npos);
  EXPECT_NE(page.find("Content-Security-Policy: default-src 'none'; script-src 'self'"),
            std::string::npos);
  EXPECT_NE(page.find("<title>K</title>"), std::string::npos);
  EXPECT_NE(outputOf(base + "/font/a.js").find("text/javascript"), std::string::npos);
  for (const std::string path : {"/../secret.txt", "/font/../../secret.txt", "/%2e%2e/secret.txt",
                                 "/..%2fsecret.txt", "//secret.txt"}) {
    const auto answer = outputOf(base + path);
    EXPECT_NE(answer.find("404"), std::string::npos) << path;
    EXPECT_EQ(answer.find("geheim"), std::string::npos) << path;
  }
}

TEST(RelayLive, ServesOverTlsWithItsCertificate) {
  SiteFolder folder;
  const auto key = (folder.root / "key.pem").string();
  const auto cert = (folder.root / "cert.pem").string();
  ASSERT_EQ(std::system(("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes "
                         "-days 1 -subj /CN=127.0.0.1 -keyout " +
                         key + " -out " + cert + " 2>/dev/null")
                            .c_str()),
            0);
  RelayProcess relay(
      {"--site", (folder.root / "site").string(), "--tls-cert", cert, "--tls-key", key});
  const auto page = outputOf("curl -s --cacert " + cert +
                             " https://127.0.0.1:" + std::to_string(relay.port()) + "/");
  EXPECT_NE(page.find("<title>K</title>"), std::string::npos);
  EXPECT_EQ(outputOf("curl -s http://127.0.0.1:" + std::to_string(relay.port()) + "/"), "")
      << "no plain HTTP on a TLS relay";
}

}  // namespace
}  // namespace karomatik::relay_test
