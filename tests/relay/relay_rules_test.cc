// The relay's own parsing of what clients send (channel paths, site paths) and its settings,
// and the pairing of a channel's two peers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontends/relay/channel_registry.h"
#include "frontends/relay/channel_request.h"
#include "frontends/relay/page_origin.h"
#include "frontends/relay/relay_settings.h"
#include "frontends/relay/site_files.h"
#include "frontends/relay_link/relay_link.h"

namespace karomatik::relay {
namespace {

// Calls the relay's parsers directly with strings they must take or refuse, and seats recording
// peers in a ChannelRegistry to see who receives what. The parsers report refusal in their result,
// as an empty optional or a BadArguments, so the tables of bad input simply check for that. This
// id, 32 hex digits for 16 bytes, is shared by the tests of paths, links and pairing, which also
// turn the parsed channel back into text.
constexpr std::string_view kId = "00ff10203040506070808090a0b0c0d0";

TEST(ChannelRequest, TakesExactlyTheTwoPathsWithALowercaseId) {
  const auto host = channelRequestOf("/ws/host/" + std::string(kId));
  ASSERT_TRUE(host);
  EXPECT_EQ(host->role, Role::host);
  EXPECT_EQ(channelText(host->channel), kId);
  // The guest's path says join, not guest, so the role's name cannot be pasted into the path.
  EXPECT_EQ(channelPath(Role::guest, host->channel), "/ws/join/" + std::string(kId));
  EXPECT_EQ(channelRequestOf("/ws/join/" + std::string(kId))->role, Role::guest);
  const std::string id(kId);
  for (const std::string& bad : std::vector<std::string>{
           "/ws/host/" + id.substr(1),
           "/ws/host/" + id +
               "0"
               "/ws/host/00FF10203040506070808090a0b0c0d0",
           "/ws/host/" + id + "?x", "/ws/host/" + id + "/", "/ws/watch/" + id,
           "/ws/host/g0ff10203040506070808090a0b0c0d0", "/ws//host/" + id, ""}) {
    EXPECT_FALSE(channelRequestOf(bad)) << bad;
  }
}

TEST(PageOrigin, AdmitsTheRelaysOwnPageListedPagesAndClientsWithoutOne) {
  const std::vector<std::string> listed{"https://spiel.example.org"};
  struct Case {
    // nullopt is a client that sent no origin at all and is admitted; an origin that is present
    // but empty is refused.
    std::optional<std::string_view> origin;
    std::string_view host;
    bool admitted;
  };
  for (const auto& [origin, host, admitted] : std::vector<Case>{
           {std::nullopt, "relay.example.org", true},
           {"https://relay.example.org", "relay.example.org", true},
           {"https://Relay.Example.org", "relay.example.org:443", true},
           {"http://127.0.0.1:7413", "127.0.0.1:7413", true},
           {"http://[::1]:7413", "[::1]:7413", true},
           {"https://spiel.example.org", "relay.example.org", true},
           {"https://evil.example", "relay.example.org", false},
           {"http://127.0.0.1:8000", "127.0.0.1:7413", false},
           {"https://relay.example.org.evil.example", "relay.example.org", false},
           {"https://relay.example.org:8443", "relay.example.org", false},
           {"https://relay.example.org@evil.example", "relay.example.org", false},
           {"https://spiel.example.org:444", "relay.example.org", false},
           {"null", "relay.example.org", false},
           {"file://", "relay.example.org", false},
           {"", "relay.example.org", false},
           {"https://", "", false},
       }) {
    EXPECT_EQ(originAdmitted(origin, host, listed), admitted)
        << origin.value_or("(none)") << " at " << host;
  }
}

TEST(SiteFiles, ServesPlainNamesOfTheSiteOnly) {
  EXPECT_EQ(siteFileOf("/"), "index.html");
  EXPECT_EQ(siteFileOf("/karomatik.wasm?v=2"), "karomatik.wasm");
  EXPECT_EQ(siteFileOf("/font/vga.png"), "font/vga.png");
  // Percent signs are refused, not decoded, and a path must begin with a single slash. A plain
  // name is not enough either, as /secret.key shows.
  for (const std::string_view bad :
       {"/../etc/passwd.txt", "/..", "/font/../../x.js", "/%2e%2e/x.js", "/.hidden.js", "/a//b.js",
        "/a\\b.js", "//etc/x.js", "x.js", "/index.html/", "/secret.key", "/a b.js", "/font/.js",
        "/x.js%00.html"}) {
    EXPECT_FALSE(siteFileOf(bad)) << bad;
  }
  EXPECT_EQ(contentTypeOf("karomatik.wasm"), "application/wasm");
  EXPECT_EQ(contentTypeOf("index.html"), "text/html; charset=utf-8");
}

TEST(SiteFiles, PolicyAdmitsOwnFilesAndTheRelayOnly) {
  const auto policy = contentSecurityPolicy("wss://relay.example:8443");
  EXPECT_NE(policy.find("default-src 'none'"), std::string::npos);
  // The semicolon is part of the search, so the directive must end after the relay and can admit
  // no further source.
  EXPECT_NE(policy.find("connect-src 'self' wss://relay.example:8443;"), std::string::npos);
  EXPECT_EQ(policy.find("unsafe-inline"), std::string::npos);
  EXPECT_EQ(policy.find("https:"), std::string::npos);
}

TEST(RelaySettings, DefaultsAreLoopbackAndLimitsAreRead) {
  const auto plain = parseRelayArguments({});
  // std::get throws when the variant holds another type, so this has to stop the test first.
  ASSERT_TRUE(std::holds_alternative<RunWith>(plain));
  EXPECT_EQ(std::get<RunWith>(plain).settings.address, "127.0.0.1");

  // Mixes both spellings, "--name value" and "--name=value". The brackets of an IPv6 address only
  // set it apart from the port and are gone from settings.address; page origins add up over
  // repeated options and come out in lower case.
  const auto set =
      parseRelayArguments({"--listen", "[::]:9000", "--max-frame-bytes=20000", "--idle-seconds",
                           "5", "--nats", "nats://127.0.0.1:4222", "--page-origin",
                           "https://Spiel.example.org", "--page-origin=http://[::1]:8080"});
  ASSERT_TRUE(std::holds_alternative<RunWith>(set));
  const auto& settings = std::get<RunWith>(set).settings;
  EXPECT_EQ(settings.address, "::");
  EXPECT_EQ(settings.port, 9000);
  EXPECT_EQ(settings.maxFrameBytes, 20000U);
  EXPECT_EQ(settings.idleDeadline, std::chrono::seconds(5));
  EXPECT_EQ(settings.nats, "nats://127.0.0.1:4222");
  EXPECT_EQ(settings.pageOrigins,
            (std::vector<std::string>{"https://spiel.example.org", "http://[::1]:8080"}));

  // Each row is refused by itself, either for its value (a port above 65535, zero seconds, a frame
  // limit of 100) or for what it lacks, such as the value after --site. No row may be empty,
  // because the message reads bad.front().
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--listen", "9000"},
                                             {"--listen", "x:70000"},
                                             {"--idle-seconds", "0"},
                                             {"--max-frame-bytes", "-1"},
                                             {"--max-frame-bytes", "100"},
                                             {"--tls-cert", "c.pem"},
                                             {"--relay-origin", "https://x"},
                                             {"--page-origin", "https://x/"},
                                             {"--unknown", "1"},
                                             {"--site"}}) {
    EXPECT_TRUE(std::holds_alternative<BadArguments>(parseRelayArguments(bad))) << bad.front();
  }
  EXPECT_TRUE(std::holds_alternative<PrintAndExit>(parseRelayArguments({"--help"})));
}

// A peer that records what the registry gives it.
struct RecordingPeer : ChannelPeer {
  // Copies the bytes out, so the recording does not keep the shared frame alive.
  void deliver(const FramePtr& frame) override { frames.push_back(frame->bytes); }
  void announce(std::string_view event) override { events.emplace_back(event); }
  void end(CloseCode code) override { ended.push_back(code); }
  std::vector<std::string> frames;
  std::vector<std::string> events;
  std::vector<CloseCode> ended;
};

TEST(ChannelRegistry, PairsOneHostWithOneGuestAtATime) {
  MemoryBudget budget(1 << 20);
  ChannelRegistry channels(2);
  const auto id = channelRequestOf("/ws/host/" + std::string(kId))->channel;
  RecordingPeer host, guest, third, other;
  EXPECT_EQ(channels.open(id, host, "a"), OpenResult::opened);
  EXPECT_EQ(channels.open(id, other, "b"), OpenResult::taken);
  EXPECT_EQ(channels.join(id, guest), JoinResult::joined);
  // third gets no seat here, yet it goes on to forward and leave below; neither may have any
  // effect on the pair.
  EXPECT_EQ(channels.join(id, third), JoinResult::full);
  // The second argument is the sender, and the frame goes to the other peer: the guest's "zug"
  // reaches the host. The frame from third reaches nobody, so each side ends up with exactly one.
  channels.forward(id, guest, std::make_shared<Frame>("zug", budget));
  channels.forward(id, host, std::make_shared<Frame>("bild", budget));
  channels.forward(id, third, std::make_shared<Frame>("fremd", budget));
  EXPECT_EQ(host.frames, std::vector<std::string>{"zug"});
  EXPECT_EQ(guest.frames, std::vector<std::string>{"bild"});

  // third was never seated, so its leaving must not free the guest's seat or be told to the host.
  // Only the guest's own leaving counts, which is why the events below hold a single "left".
  channels.leave(id, third);
  channels.leave(id, guest);
  EXPECT_EQ(channels.join(id, third), JoinResult::joined);
  EXPECT_EQ(host.events, (std::vector<std::string>{"guest", "left", "guest"}));
  // The channel goes with its host: the guest is ended with hostLeft, and the id is unknown to the
  // next who joins.
  channels.leave(id, host);
  EXPECT_EQ(third.ended, std::vector<CloseCode>{CloseCode::hostLeft});
  EXPECT_EQ(channels.join(id, guest), JoinResult::unknown);
  EXPECT_EQ(channels.size(), 0U);
}

TEST(ChannelRegistry, CountsChannelsPerAddress) {
  ChannelRegistry channels(2);
  RecordingPeer peers[4];
  ChannelId id{};
  for (int i = 0; i < 3; ++i) {
    id[0] = static_cast<std::uint8_t>(i);
    // Each round uses a new id, so the third refusal comes from the limit of two channels per
    // address and not from a taken id.
    EXPECT_EQ(channels.open(id, peers[i], "a"), i < 2 ? OpenResult::opened : OpenResult::tooMany);
  }
  id[0] = 9;
  EXPECT_EQ(channels.open(id, peers[3], "b"), OpenResult::opened);
  // Closing channel 0 gives address "a" one of its two places back, so the peer turned away before
  // can now open one.
  id[0] = 0;
  channels.leave(id, peers[0]);
  id[0] = 5;
  EXPECT_EQ(channels.open(id, peers[2], "a"), OpenResult::opened);
}

TEST(RelayLink, ReadsTheLinkAHostShowsAndWritesItBack) {
  const std::string id(kId);
  const auto plain = relayLinkOf("http://127.0.0.1:7413/#" + id);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->tls);
  EXPECT_EQ(plain->host, "127.0.0.1");
  EXPECT_EQ(plain->port, 7413);
  EXPECT_EQ(channelText(plain->channel), id);
  EXPECT_EQ(plain->code, "");
  // The code follows the first dash after the id and contains dashes itself, so only that first
  // one separates. Without a port, https means 443, and linkText leaves it out again.
  const auto coded =
      relayLinkOf("https://spiel.example.org/#" + id + "-tanne-koffer-mond-regen-42");
  ASSERT_TRUE(coded);
  EXPECT_TRUE(coded->tls);
  EXPECT_EQ(coded->port, 443);
  EXPECT_EQ(coded->code, "tanne-koffer-mond-regen-42");
  EXPECT_EQ(linkText(*coded, true),
            "https://spiel.example.org/#" + id + "-tanne-koffer-mond-regen-42");
  // With false the code stays out of the text, which leaves a link that names the channel only.
  EXPECT_EQ(linkText(*coded, false), "https://spiel.example.org/#" + id);
  // The brackets are taken off the host when reading and put back when writing, where they keep
  // the address apart from the port.
  EXPECT_EQ(relayLinkOf("http://[::1]:8080/#" + id)->host, "::1");
  EXPECT_EQ(linkText(*relayOf("http://[::1]:8080/", plain->channel), false),
            "http://[::1]:8080/#" + id);
  // Nothing may stand between host and # but a slash, and nothing after the id but a dash with a
  // code behind it, so a bare dash or a trailing x fails. Ports 0 and 99999 lie outside 1 to
  // 65535.
  for (const std::string& bad : std::vector<std::string>{
           "ws://127.0.0.1/#" + id, "http://127.0.0.1/" + id, "http://127.0.0.1/x#" + id,
           "http://127.0.0.1:0/#" + id, "http://127.0.0.1:99999/#" + id, "http://a b/#" + id,
           "http:///#" + id, "http://127.0.0.1/#" + id.substr(2), "http://127.0.0.1/#" + id + "-",
           "http://127.0.0.1/#" + id + "x", "http://user@host/#" + id, "http://[::1/#" + id}) {
    EXPECT_FALSE(relayLinkOf(bad)) << bad;
  }
  EXPECT_FALSE(relayOf("http://relay/path", plain->channel));
}

}  // namespace
}  // namespace karomatik::relay
