// Who may press a key at each screen of a network game, through a real session on the
// scripted console: each player's own keys, either on title and result, the other's Esc
// only during a game.
#include "frontends/net/seat_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "support/fake_console.h"

namespace karomatik::net {
namespace {

struct Expected {
  bool host;
  bool guest;
};

void expectKeys(const Session& session, std::string_view key, Expected expected,
                const char* where) {
  EXPECT_EQ(sideMayPress(session, Side::host, key), expected.host) << where;
  EXPECT_EQ(sideMayPress(session, Side::guest, key), expected.guest) << where;
}

TEST(SeatRules, EachTerminalPressesItsPlayersKeysAndEscAbandonsFromEither) {
  testing::FakeConsole console;
  Session session(console);
  expectKeys(session, "x", {true, true}, "title");
  session.press(" ");
  expectKeys(session, "a", {true, false}, "player 1's name");
  expectKeys(session, keys::kEsc, {true, false}, "Esc at player 1's name");
  session.press("A");
  session.press(std::string(keys::kEnter));
  expectKeys(session, "b", {false, true}, "player 2's name");
  session.press("B");
  session.press(std::string(keys::kEnter));
  expectKeys(session, keys::kUp, {true, false}, "the target");
  expectKeys(session, keys::kEsc, {true, false}, "Esc at the target");
  session.press(std::string(keys::kEnter));
  ASSERT_EQ(session.game().keys.topic(), HelpTopic::move);
  expectKeys(session, keys::kRight, {true, false}, "player 1's move");
  expectKeys(session, keys::kEsc, {true, true}, "Esc during player 1's move");
  session.press(std::string(keys::kF1));
  ASSERT_TRUE(session.helpShown());
  expectKeys(session, keys::kEsc, {true, false}, "Esc closing player 1's help");
  session.press(std::string(keys::kEsc));
  session.press(std::string(keys::kEnter));
  // Player 2's turn, unless an extra question came first: his keys either way.
  expectKeys(session, keys::kRight, {false, true}, "player 2's turn");
  expectKeys(session, keys::kEsc, {true, true}, "Esc during player 2's turn");
}

}  // namespace
}  // namespace karomatik::net
