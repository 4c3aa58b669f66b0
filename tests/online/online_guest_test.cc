// The page's guest against the terminal's host code: the same handshake, the sealed streams
// both ways, every update checked, and a host or a peer on the path that breaks the protocol
// ending the connection.
#include "frontends/web/online/online_guest.h"

#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "frontends/net/game_messages.h"

namespace karomatik::web {
namespace {

using net::JoinFailure;

constexpr std::string_view kCode = "tanne-koffer-mond-regen-42";

// A host who has let `guest` in: his end of the streams.
struct Host {
  explicit Host(std::string_view code) : handshake(code) {}
  net::HostHandshake handshake;
  net::SecureChannel channel;
};

// Runs the handshake between `host` and `guest`; whether the guest plays then.
bool shake(Host& host, OnlineGuest& guest) {
  if (!guest.take(host.handshake.hello(), 0)) return false;
  const std::optional<std::string> reply = guest.nextOutgoing();
  if (!reply || !host.handshake.takeReply(*reply)) return false;
  const std::string answer = host.handshake.guestKnowsCode()
                                 ? host.handshake.accept(host.channel)
                                 : net::HostHandshake::wrongCodeAnswer();
  return guest.take(answer, 0) && guest.stage() == OnlineGuest::Stage::playing;
}

TEST(OnlineGuest, JoinsDrawsSoundsAndSendsKeysAsTheTerminalsGuest) {
  Host host(kCode);
  OnlineGuest guest("Tanne-Koffer-Mond-Regen-42");  // capitals as small letters
  ASSERT_TRUE(guest.codeForm());
  ASSERT_TRUE(shake(host, guest));

  TextScreen screen;
  screen.setColor(16 + 14, 1, 3);
  screen.clearScreen();
  screen.moveCursor(25, 70);
  screen.writeText("Karomatik ÄÖÜ");
  ASSERT_TRUE(guest.take(host.channel.sealer->seal(net::screenUpdate(nullptr, screen)), 0));
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      ASSERT_EQ(guest.screen().cell(row, col), screen.cell(row, col)) << row << "," << col;
    }
  }
  EXPECT_EQ(guest.screen().border(), 3);

  // A tone as sent; beeps within one beep's length sound once.
  ASSERT_TRUE(guest.take(host.channel.sealer->seal(net::toneMessage({440, 2})), 10));
  const std::string beep = net::bareMessage(net::MessageKind::beep);
  for (const double at : {100.0, 200.0, 400.0}) {
    ASSERT_TRUE(guest.take(host.channel.sealer->seal(beep), at));
  }
  const std::vector<Tone> tones = guest.takeTones();
  ASSERT_EQ(tones.size(), 3U);
  EXPECT_EQ(tones[0].hz, 440);
  EXPECT_EQ(tones[1].hz, kBeepTone.hz);
  EXPECT_EQ(tones[2].hz, kBeepTone.hz);
  EXPECT_TRUE(guest.takeTones().empty());

  // Keys by the page's names reach the host as the game's keys; other names are not sent.
  ASSERT_TRUE(
      guest.take(host.channel.sealer->seal(net::bareMessage(net::MessageKind::heartbeat)), 500));
  EXPECT_TRUE(guest.press("Enter"));
  EXPECT_TRUE(guest.press("Space"));
  EXPECT_FALSE(guest.press("Tab"));
  guest.heartbeat();
  std::vector<std::string> got;
  while (const std::optional<std::string> sealed = guest.nextOutgoing()) {
    const std::optional<std::string> opened = host.channel.opener->open(*sealed);
    ASSERT_TRUE(opened);
    got.push_back(*opened);
  }
  ASSERT_EQ(got.size(), 3U);
  EXPECT_EQ(net::keyOf(got[0]), std::string(keys::kEnter));
  EXPECT_EQ(net::keyOf(got[1]), std::string(" "));
  EXPECT_EQ(net::kindOf(got[2]), net::MessageKind::heartbeat);

  ASSERT_TRUE(guest.take(host.channel.sealer->seal(net::bareMessage(net::MessageKind::bye)), 600));
  EXPECT_EQ(guest.stage(), OnlineGuest::Stage::ended);
  EXPECT_TRUE(guest.hostEnded());
  EXPECT_FALSE(guest.press("Enter"));
}

TEST(OnlineGuest, AWrongCodeAFullGameOrAMalformedCodeIsNamed) {
  Host other("tanne-koffer-mond-regen-43");
  OnlineGuest wrong(kCode);
  EXPECT_FALSE(shake(other, wrong));
  EXPECT_EQ(wrong.failure(), JoinFailure::wrongCode);

  OnlineGuest late(kCode);
  EXPECT_FALSE(late.take(net::turnAwayHello(net::HostStatus::taken), 0));
  EXPECT_EQ(late.failure(), JoinFailure::taken);

  for (const std::string_view code :
       {"", "tanne-koffer-mond-42", "tanne-koffer-mond-regen-042", "tanne koffer mond regen 42"}) {
    OnlineGuest malformed(code);
    EXPECT_FALSE(malformed.codeForm()) << code;
    EXPECT_FALSE(malformed.take(Host(kCode).handshake.hello(), 0)) << code;
  }
}

// A host who does not know the code cannot pass for one: he answers "accepted" in the right
// form and is refused.
TEST(OnlineGuest, AnImpostorHostIsRefused) {
  net::HostHandshake impostor("tanne-koffer-mond-regen-43");
  OnlineGuest guest(kCode);
  ASSERT_TRUE(guest.take(impostor.hello(), 0));
  ASSERT_TRUE(impostor.takeReply(*guest.nextOutgoing()));
  net::SecureChannel channel;
  EXPECT_FALSE(guest.take(impostor.accept(channel), 0));
  EXPECT_EQ(guest.failure(), JoinFailure::noAnswer);
}

// What a peer on the path or a hostile host may send ends the connection: a frame changed,
// replayed or sent twice, an update off the screen, a message a host never sends.
TEST(OnlineGuest, WhatBreaksTheProtocolEndsTheConnection) {
  const auto playing = [](Host& host, OnlineGuest& guest) { ASSERT_TRUE(shake(host, guest)); };
  const std::string heartbeat = net::bareMessage(net::MessageKind::heartbeat);
  {
    Host host(kCode);
    OnlineGuest guest(kCode);
    playing(host, guest);
    std::string sealed = host.channel.sealer->seal(heartbeat);
    sealed[sealed.size() / 2] = static_cast<char>(sealed[sealed.size() / 2] ^ 1);
    EXPECT_FALSE(guest.take(sealed, 0));
    EXPECT_EQ(guest.stage(), OnlineGuest::Stage::ended);
  }
  {
    Host host(kCode);
    OnlineGuest guest(kCode);
    playing(host, guest);
    const std::string sealed = host.channel.sealer->seal(heartbeat);
    ASSERT_TRUE(guest.take(sealed, 0));
    EXPECT_FALSE(guest.take(sealed, 0));
  }
  for (const std::string& message : {net::keyMessage(keys::kEnter),
                                     std::string("S\x00\x07\xcf\x00\x02", 6) + std::string(8, 'A'),
                                     std::string("S\x10", 2), std::string("X")}) {
    Host host(kCode);
    OnlineGuest guest(kCode);
    playing(host, guest);
    EXPECT_FALSE(guest.take(host.channel.sealer->seal(message), 0));
    EXPECT_EQ(guest.stage(), OnlineGuest::Stage::ended);
  }
}

}  // namespace
}  // namespace karomatik::web
