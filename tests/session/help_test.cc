// F1 on every kind of key wait: the help for that screen, then any key brings back exactly
// what it covered and does nothing else.
#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "present/help_screen.h"
#include "session/session.h"
#include "support/fake_console.h"
#include "support/key_script.h"
#include "support/scripted_random.h"

namespace karomatik {
namespace {

using testing::FakeConsole;
using testing::joined;
using testing::KeyList;
using testing::keysToChoose;
using testing::typed;
using testing::valueForDraw;

const std::string kEnter(keys::kEnter);
const std::string kEsc(keys::kEsc);
const std::string kF1(keys::kF1);

// From the title to player 1's first move, the target `target`.
KeyList toTheBoard(int target) {
  return joined({{"t"},
                 typed("Anna"),
                 {kEnter},
                 typed("Bert"),
                 {kEnter},
                 testing::repeated(keys::kRight, target - 1),
                 {kEnter}});
}

// Player 1 fills the top-left square while player 2 plays along the bottom row.
KeyList firstSquareForPlayer1() {
  return joined({keysToChoose({1, 1}), keysToChoose({9, 9}), keysToChoose({1, 2}),
                 keysToChoose({9, 8}), keysToChoose({2, 1}), keysToChoose({9, 7}),
                 keysToChoose({2, 2})});
}

struct HelpCase {
  const char* name;
  KeyList keys;   // from the start to the key wait
  int awardDraw;  // the draw of every award on the way (100: none)
  HelpTopic topic;
  std::string leavingKey;  // what it would do there, the help must swallow
};

bool sameScreen(const TextScreen& a, const TextScreen& b) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      if (!(a.cell(row, col) == b.cell(row, col))) return false;
    }
  }
  return a.cursorRow() == b.cursorRow() && a.cursorCol() == b.cursorCol() &&
         a.foreground() == b.foreground() && a.background() == b.background() &&
         a.blinking() == b.blinking() && a.border() == b.border();
}

TEST(Help, F1ExplainsEachScreenAndTheNextKeyBringsItBackUntouched) {
  const HelpCase cases[] = {
      {"title", {}, 100, HelpTopic::title, kEnter},
      {"names", joined({{"t"}, typed("An")}), 100, HelpTopic::names, kEsc},
      {"target",
       joined({{"t"}, typed("A"), {kEnter}, typed("B"), {kEnter}, {std::string(keys::kRight)}}),
       100, HelpTopic::target, kEsc},
      {"move", joined({toTheBoard(3), {std::string(keys::kDown)}}), 100, HelpTopic::move, kEsc},
      // Player 2 is given extra 1 after player 1's first move and asked whether to use it.
      {"question", joined({toTheBoard(3), {kEnter}}), 1, HelpTopic::extraQuestion, "J"},
      {"selection", joined({toTheBoard(3), {kEnter, "J"}}), 1, HelpTopic::selection, kEsc},
      {"block", joined({toTheBoard(3), {kEnter, "j"}}), 57, HelpTopic::block, kEnter},
      {"result", joined({toTheBoard(1), firstSquareForPlayer1()}), 100, HelpTopic::result, kF1},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeConsole console;
    for (int i = 0; i < 10; ++i) console.scriptRandom({valueForDraw(c.awardDraw, 100)});
    Session session(console);
    for (const std::string& key : c.keys) session.press(key);
    ASSERT_EQ(session.game().keys.topic(), c.topic);
    const TextScreen covered = console.screen();
    const GameState state = session.game().state;
    const Seat seat = session.seatAsked();
    const std::size_t tones = console.tones().size();

    session.press(kF1);
    EXPECT_TRUE(session.helpShown());
    EXPECT_EQ(console.screen().textAt(1, 2, static_cast<int>(kHelpTitle.size())), kHelpTitle);
    const std::string heading(helpKeysHeading(c.topic));
    EXPECT_EQ(console.screen().textAt(kHelpKeysRow, 2, static_cast<int>(heading.size())), heading);

    session.press(c.leavingKey);
    EXPECT_FALSE(session.helpShown());
    EXPECT_FALSE(session.finished());
    EXPECT_TRUE(sameScreen(console.screen(), covered));
    EXPECT_EQ(console.tones().size(), tones);
    const GameState& now = session.game().state;
    EXPECT_EQ(now.board, state.board);
    EXPECT_EQ(now.scores, state.scores);
    EXPECT_EQ(now.currentPlayer, state.currentPlayer);
    EXPECT_EQ(now.heldExtra, state.heldExtra);
    EXPECT_EQ(now.activeExtra, state.activeExtra);
    EXPECT_EQ(now.playerNames, state.playerNames);
    EXPECT_EQ(cursorField(now), cursorField(state));
    // The same step still waits for the same seat.
    EXPECT_EQ(session.game().keys.topic(), c.topic);
    EXPECT_EQ(session.seatAsked(), seat);
  }
}

TEST(Help, KeysAroundTheHelpGoOnWhereTheyLeftOff) {
  FakeConsole console;
  Session session(console);
  for (const std::string& key : joined({{"t"}, typed("An"), {kF1, "x"}, typed("na"), {kEnter}})) {
    session.press(key);
  }
  EXPECT_EQ(session.game().state.playerNames[1], "Anna");
  EXPECT_EQ(console.screen().textAt(7, 20, 5), "Anna ");
  EXPECT_EQ(console.screen().textAt(10, 20, 9), "Spieler 2");
  // Esc after the help leaves the name entry and so the program, as it does without it.
  for (const std::string& key : {kF1, kEsc, kEsc}) session.press(key);
  EXPECT_TRUE(session.finished());
}

}  // namespace
}  // namespace karomatik
