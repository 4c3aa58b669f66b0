/*
 * Checks how both players type their names: which keys count, how the line looks between keys,
 * what the whole screen shows and how Esc leaves it. Each test queues its keys in a fake console
 * and then runs the entry over them to one of three ends: true once both players have pressed
 * Enter, false on Esc, or KeyScriptExhausted when the queue runs dry. The tests want that
 * exception where they look at a half-typed name, since it stops the entry with the screen just as
 * the waiting player sees it.
 */
#include "session/name_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "support/fake_console.h"
#include "support/key_script.h"
#include "support/step_runner.h"

namespace karomatik {
namespace {

using testing::FakeConsole;
using testing::joined;
using testing::KeyList;
using testing::KeyScriptExhausted;
using testing::typed;

// One console and game for a single run. Keys must be queued before enterNames is called, because
// the entry takes them as it runs and throws when none is left.
struct NameEntry {
  // The pen starts with 7, so the light red (12) expected on the drawn screen has to be set by the
  // entry itself.
  NameEntry() { console.setColor(7, 1, 1); }
  void press(const KeyList& keys) { testing::press(console, keys); }
  // Runs the name entry with the keys pressed; false when Esc ended it.
  bool enterNames() { return testing::runStep(game, console, enterPlayerNames(game)); }
  [[nodiscard]] const TextScreen& screen() const { return console.screen(); }
  // Must stay declared before game: members are built in this order, and game is built from the
  // console.
  FakeConsole console;
  Game game{console};
};

const std::string kBackspace(keys::kBackspace);
const std::string kEnter(keys::kEnter);
const std::string kEsc(keys::kEsc);

// Of the 17 letters A to Q only 16 count, so Q is dropped and one Backspace takes P away, which
// leaves A to O. In the next row two Backspaces cut 16 characters to 14, and X and Y fill the name
// up again. The key that begins with a zero byte is given its length, or the string would end
// before it.
TEST(ReadName, EditsTheNameLikeTheOneLineEditor) {
  const struct {
    const char* name;
    KeyList keys;
    std::string result;
  } rows[] = {
      {"plain name", joined({typed("Anna"), {kEnter}}), "Anna"},
      {"Enter at once gives an empty name", {kEnter}, ""},
      {"the 17th key is ignored, Backspace removes the 16th",
       joined({typed("ABCDEFGHIJKLMNOPQ"), {kBackspace, kEnter}}), "ABCDEFGHIJKLMNO"},
      {"Backspace still acts at 16 characters and Enter ends",
       joined({typed("0123456789abcdef"), {kBackspace, kBackspace}, typed("XY"), {kEnter}}),
       "0123456789abcdXY"},
      {"Backspace on an empty name does nothing",
       joined({{kBackspace, kBackspace}, typed("x"), {kEnter}}), "x"},
      {"spaces stay where they were typed", joined({typed("  a b  "), {kEnter}}), "  a b  "},
      {"the range ends at space and z", joined({typed(" z`["), {kEnter}}), " z`["},
      {"umlauts, cursor keys and characters above z are ignored",
       joined({{"\x84", "\xe1", "\x8e", std::string(keys::kLeft), std::string(keys::kUp), "{", "|",
                "}", "~", "\x7f", "\t", "\x1d", std::string("\0K", 2)},
               typed("ok"),
               {kEnter}}),
       "ok"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NameEntry entry;
    // Player 2 answers B in every row, because the entry returns true only after the second Enter.
    entry.press(joined({row.keys, typed("B"), {kEnter}}));
    EXPECT_TRUE(entry.enterNames());
    EXPECT_EQ(entry.game.state.playerNames[1], row.result);
    EXPECT_EQ(entry.game.state.playerNames[2], "B");
    // After Enter the mark is gone and the name stands alone from column 20.
    EXPECT_EQ(entry.screen().textAt(7, 1, 80),
              std::string(19, ' ') + row.result + std::string(61 - row.result.size(), ' '));
    // Ignored keys are taken from the queue as well, so nothing may be left over.
    EXPECT_EQ(entry.console.keysLeft(), 0u);
  }
}

// The name starts in column 20, the mark follows it and the cursor stands one further: two
// characters put the mark in column 22 and the cursor in 23. The blank after the mark shows that a
// Backspace also wipes the old one.
TEST(ReadName, TheMarkFollowsTheLastCharacterAndTheCursorStandsAfterIt) {
  const struct {
    const char* name;
    KeyList keys;
    const char* shown;
    int cursorCol;
  } rows[] = {
      {"before any key", {}, "-   ", 21},
      {"after two characters", typed("Ab"), "Ab- ", 23},
      {"after a Backspace", joined({typed("Abc"), {kBackspace}}), "Ab- ", 23},
      {"after Backspace to empty", joined({typed("A"), {kBackspace}}), "-   ", 21},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NameEntry entry;
    entry.press(row.keys);
    EXPECT_THROW(entry.enterNames(), KeyScriptExhausted);
    EXPECT_EQ(entry.game.keys.asked(), Seat::player1);
    EXPECT_EQ(entry.screen().textAt(7, 20, 4), row.shown);
    EXPECT_EQ(entry.screen().cursorRow(), 7);
    EXPECT_EQ(entry.screen().cursorCol(), row.cursorCol);
    // Player 2 is asked only once player 1 has pressed Enter.
    EXPECT_EQ(entry.screen().rowText(10), std::string(80, ' '));
  }
}

// The keys end before player 2's Enter, so his mark still stands in row 12 while player 1's in row
// 7 is already gone.
TEST(EnterPlayerNames, DrawsTheScreenInLightRedOnBlue) {
  NameEntry entry;
  entry.game.state.playerNames[1] = "Alt";  // a name from an earlier game is not offered
  entry.press(joined({typed("Eva"), {kEnter}, typed("Tom")}));
  EXPECT_THROW(entry.enterNames(), KeyScriptExhausted);
  EXPECT_EQ(entry.game.keys.asked(), Seat::player2) << "each player types at his own seat";
  const TextScreen& screen = entry.screen();
  const auto line = [](std::string_view text) { return std::string(19, ' ') + std::string(text); };
  EXPECT_EQ(screen.textAt(5, 1, 63), line("Spieler 1, bitte geben Sie Ihren Namen ein !"));
  EXPECT_EQ(screen.textAt(7, 1, 24), line("Eva  "));
  EXPECT_EQ(screen.textAt(10, 1, 63), line("Spieler 2, bitte geben Sie Ihren Namen ein !"));
  EXPECT_EQ(screen.textAt(12, 1, 24), line("Tom- "));
  EXPECT_EQ(screen.textAt(20, 1, 55), line("<ESC> drücken um Spiel zu verlassen."));
  // A prompt, both names, the end of the Esc line and the blank corner: the colours must cover the
  // whole screen, not just the text.
  for (const auto& [row, col] : {std::pair{5, 20}, {7, 20}, {12, 21}, {20, 55}, {1, 1}}) {
    EXPECT_EQ(screen.cell(row, col).fg, 12) << row << "," << col;
    EXPECT_EQ(screen.cell(row, col).bg, 1) << row << "," << col;
  }
  EXPECT_EQ(screen.border(), 1);
  EXPECT_EQ(screen.scrollCount(), 0);
}

TEST(EnterPlayerNames, EscEndsTheProgramAtOnceAndLeavesTheScreen) {
  const struct {
    const char* name;
    KeyList keys;
    int row;
    const char* shown;
  } rows[] = {
      {"player 1, nothing typed", {kEsc}, 7, "-  "},
      {"player 1 with characters", joined({typed("Ab"), {kEsc}}), 7, "Ab-"},
      {"player 2 with characters", joined({typed("Ab"), {kEnter}, typed("Cd"), {kEsc}}), 12, "Cd-"},
      {"player 2 at 16 characters",
       joined({typed("A"), {kEnter}, typed("0123456789abcdefg"), {kEsc}}), 12, "012"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NameEntry entry;
    entry.press(joined({row.keys, typed("never read")}));
    EXPECT_FALSE(entry.enterNames());
    EXPECT_EQ(entry.screen().textAt(row.row, 20, 3), row.shown);
    // The ten characters of "never read" are all still queued, so no key after Esc was taken.
    EXPECT_EQ(entry.console.keysLeft(), 10u);
  }
}

}  // namespace
}  // namespace karomatik
