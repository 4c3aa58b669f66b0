// The page's host against the page's guest and hostile guests, whole messages in memory as
// the relay carries them: the guest's screen is the host's cell for cell; a wrong code is
// paced and the guest dropped; garbage from a playing guest loses him, drops him at the relay
// and puts up the notice with a fresh code; a guest arriving while one plays is turned away;
// the guest's keys count only for player 2.
#include "frontends/web/online/online_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontends/net/game_messages.h"
#include "frontends/web/online/online_guest.h"

namespace karomatik::web {
namespace {

constexpr const char* kJoinCommand = "karomatik --join https://relay.example/#00ff";

// Passes the messages of `host` and `guest` to each other until neither has one.
void pump(OnlineHost& host, OnlineGuest& guest, double nowMs) {
  bool moved = true;
  while (moved) {
    moved = false;
    while (const std::optional<std::string> frame = host.nextOutgoing()) {
      (void)guest.take(*frame, nowMs);
      moved = true;
    }
    while (const std::optional<std::string> frame = guest.nextOutgoing()) {
      host.take(*frame, nowMs);
      moved = true;
    }
  }
}

bool sameScreens(const TextScreen& one, const TextScreen& other) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      if (!(one.cell(row, col) == other.cell(row, col))) return false;
    }
  }
  return one.border() == other.border();
}

bool showsText(const TextScreen& screen, std::string_view text) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (screen.rowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// A guest with the host's code, joined at `nowMs`.
std::unique_ptr<OnlineGuest> join(OnlineHost& host, double nowMs) {
  auto guest = std::make_unique<OnlineGuest>(std::string(host.code()));
  host.guestArrived(nowMs);
  pump(host, *guest, nowMs);
  return guest;
}

TEST(OnlineHost, AGuestJoinsAndSeesTheHostsScreenAndOnlyPlayerTwosKeysCount) {
  OnlineHost host("12:00:00", kJoinCommand, 0);
  EXPECT_FALSE(host.started());
  EXPECT_TRUE(showsText(host.screen(), "Warte auf Spieler 2"));
  const std::string code(host.code());
  std::unique_ptr<OnlineGuest> guest = join(host, 10);
  ASSERT_EQ(guest->stage(), OnlineGuest::Stage::playing);
  EXPECT_TRUE(host.started());
  EXPECT_TRUE(host.code().empty());
  EXPECT_FALSE(host.dropGuest());
  EXPECT_TRUE(sameScreens(guest->screen(), host.screen()));

  // The title takes either side's Enter; the first name is player 1's, typed at the host.
  ASSERT_TRUE(guest->press("Enter"));
  pump(host, *guest, 20);
  const TextScreen names = host.screen();
  EXPECT_TRUE(sameScreens(guest->screen(), names));
  ASSERT_TRUE(guest->press("x"));
  pump(host, *guest, 30);
  EXPECT_TRUE(sameScreens(host.screen(), names)) << "the guest typed player 1's name";
  ASSERT_TRUE(host.press("x", 40));
  pump(host, *guest, 40);
  EXPECT_FALSE(sameScreens(host.screen(), names));
  EXPECT_TRUE(sameScreens(guest->screen(), host.screen()));
  // The page offers its name field for player 1's name only.
  EXPECT_TRUE(host.nameAskedHere());
  ASSERT_TRUE(host.press("Enter", 50));
  pump(host, *guest, 50);
  EXPECT_TRUE(showsText(host.screen(), "Spieler 2, bitte geben Sie Ihren Namen ein !"));
  EXPECT_FALSE(host.nameAskedHere());

  // Quiet: the host's heartbeat keeps the guest; a guest silent past the limit is lost.
  host.tick(2100);
  pump(host, *guest, 2100);
  EXPECT_TRUE(host.guestPlaying());
  host.tick(7100);
  EXPECT_FALSE(host.guestPlaying());
  EXPECT_TRUE(host.dropGuest());
  EXPECT_TRUE(showsText(host.screen(), "Die Verbindung zu Spieler 2 ist abgebrochen."));
  EXPECT_FALSE(host.code().empty());
  EXPECT_NE(host.code(), code);
  EXPECT_TRUE(showsText(host.screen(), std::string(host.code())));

  // He comes back with the fresh code and finds the game where it was.
  std::unique_ptr<OnlineGuest> back = join(host, 7200);
  ASSERT_EQ(back->stage(), OnlineGuest::Stage::playing);
  EXPECT_TRUE(sameScreens(back->screen(), host.screen()));
  EXPECT_FALSE(showsText(host.screen(), "abgebrochen"));
}

TEST(OnlineHost, WrongCodesArePacedAndEachGuessIsDroppedAtTheRelay) {
  OnlineHost host("12:00:00", kJoinCommand, 0);
  const std::string code(host.code());
  OnlineGuest wrong("abend-abend-abend-abend-0");
  host.guestArrived(0);
  pump(host, wrong, 0);
  EXPECT_EQ(wrong.failure(), net::JoinFailure::wrongCode);
  EXPECT_EQ(host.wrongCodes(), 1);
  EXPECT_TRUE(host.dropGuest());
  EXPECT_TRUE(showsText(host.screen(), "Falsche Codes bisher: 1"));

  // The next reply waits for the pace (half a second) before it is judged, even the right one.
  OnlineGuest right(code);
  host.guestArrived(100);
  pump(host, right, 100);
  EXPECT_EQ(right.stage(), OnlineGuest::Stage::awaitingAnswer);
  const std::optional<double> due = host.nextDueMs(100);
  ASSERT_TRUE(due);
  EXPECT_GE(*due, 500);
  host.tick(*due);
  pump(host, right, *due);
  EXPECT_EQ(right.stage(), OnlineGuest::Stage::playing);
  EXPECT_EQ(host.code(), "");
}

TEST(OnlineHost, GarbageFromThePlayingGuestLosesHimAndASecondGuestIsTurnedAway) {
  OnlineHost host("12:00:00", kJoinCommand, 0);
  std::unique_ptr<OnlineGuest> guest = join(host, 0);
  ASSERT_EQ(guest->stage(), OnlineGuest::Stage::playing);

  // The relay says a guest arrives only once the one before has gone: his connection ends
  // there, and the newcomer, whatever code he has, hears "taken" and is dropped.
  OnlineGuest second(std::string("tanne-koffer-mond-regen-42"));
  host.guestArrived(10);
  pump(host, second, 10);
  EXPECT_EQ(second.failure(), net::JoinFailure::taken);
  EXPECT_TRUE(host.dropGuest());
  EXPECT_FALSE(host.guestPlaying());
  EXPECT_TRUE(showsText(host.screen(), "Die Verbindung zu Spieler 2 ist abgebrochen."));

  // A fresh host and guest: a forged frame ends the guest and drops him.
  OnlineHost other("12:00:00", kJoinCommand, 0);
  std::unique_ptr<OnlineGuest> victim = join(other, 0);
  ASSERT_EQ(victim->stage(), OnlineGuest::Stage::playing);
  other.take(std::string(40, '\x55'), 20);
  EXPECT_FALSE(other.guestPlaying());
  EXPECT_TRUE(other.dropGuest());
  EXPECT_TRUE(showsText(other.screen(), "Die Verbindung zu Spieler 2 ist abgebrochen."));
  // A message above a frame's cap breaks the framing: the newcomer is dropped too.
  OnlineGuest third(std::string(other.code()));
  other.guestArrived(40);
  pump(other, third, 40);
  ASSERT_EQ(third.stage(), OnlineGuest::Stage::playing);
  other.breakConnection(50);
  EXPECT_TRUE(other.dropGuest());
  EXPECT_FALSE(other.guestPlaying());
  // Frames after the drop belong to no one and change nothing.
  const TextScreen notice = other.screen();
  other.take(std::string(40, '\x55'), 30);
  EXPECT_TRUE(sameScreens(other.screen(), notice));
  EXPECT_FALSE(other.nextOutgoing());
}

}  // namespace
}  // namespace karomatik::web
