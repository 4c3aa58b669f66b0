/*
 * Runs the screen that asks how many squares win the game, from scripted keys to the stored value
 * and the text drawn. TargetScreen keeps console and game together, so a test can visit the screen
 * twice with the same game. A run gives true for Enter and false for Esc; with no closing key the
 * script runs dry and throws.
 */
#include "session/target_choice.h"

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
using testing::repeated;

const std::string kLeft(keys::kLeft);
const std::string kRight(keys::kRight);

struct TargetScreen {
  // The colours that the name entry leaves behind.
  TargetScreen() { console.setColor(12, 1, 1); }
  // Queues all keys before the step starts, since the step reads on until it gets the closing key
  // `last`.
  bool run(const KeyList& keys, std::string_view last = keys::kEnter) {
    testing::press(console, keys);
    console.pressKey(last);
    return testing::runStep(game, console, chooseTargetScore(game));
  }
  // Must stay declared before `game`, which is constructed from it: members are initialised in
  // order of declaration.
  FakeConsole console;
  Game game{console};
};

// The value stops at both ends and surplus presses are not remembered: eleven Rights from 1 stop
// at 10, so one Left gives 9. M, M, M, K goes 2, 3, 4, 3.
TEST(ChooseTargetScore, LeftAndRightChooseWithinOneToTen) {
  const struct {
    const char* name;
    KeyList keys;
    int target;
    const char* shown;
  } rows[] = {
      {"Enter at once", {}, 1, " 1"},
      {"Left at 1 stays", {kLeft, kLeft}, 1, " 1"},
      {"nine Rights give 10", repeated(kRight, 9), 10, "10"},
      {"a tenth Right changes nothing", repeated(kRight, 12), 10, "10"},
      {"down from 10", joined({repeated(kRight, 11), {kLeft}}), 9, " 9"},
      {"capital K and M act like Left and Right", {"M", "M", "M", "K"}, 3, " 3"},
      {"small k and m do nothing", {"m", "m", "k"}, 1, " 1"},
      {"Up, Down and other keys do nothing",
       {std::string(keys::kUp), std::string(keys::kDown), "x", "5", std::string(keys::kBackspace)},
       1,
       " 1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TargetScreen screen;
    EXPECT_TRUE(screen.run(row.keys));
    EXPECT_EQ(screen.game.state.targetScore, row.target);
    EXPECT_EQ(screen.console.screen().textAt(7, 4, 4), std::string(" ") + row.shown + " ");
    EXPECT_EQ(screen.console.keysLeft(), 0u);
  }
}

TEST(ChooseTargetScore, EscAsksForTheNamesAndTheNextVisitStartsAtOne) {
  TargetScreen screen;
  EXPECT_FALSE(screen.run(repeated(kRight, 4), keys::kEsc));
  // Esc does not undo the choice: 1 plus four Rights stays in the state until the next visit
  // starts again at 1.
  EXPECT_EQ(screen.game.state.targetScore, 5);
  EXPECT_TRUE(screen.run({}));
  EXPECT_EQ(screen.game.state.targetScore, 1);
}

TEST(ChooseTargetScore, PlayerOneChoosesAtHisSeat) {
  TargetScreen screen;
  // No key is queued, so the first read throws, with the asked seat already noted.
  EXPECT_THROW(testing::runStep(screen.game, screen.console, chooseTargetScore(screen.game)),
               testing::KeyScriptExhausted);
  EXPECT_EQ(screen.game.keys.asked(), Seat::player1);
}

TEST(ChooseTargetScore, DrawsItsTextsInGreyOnTheBlueOfTheNameEntry) {
  TargetScreen screen;
  EXPECT_TRUE(screen.run({kRight}));
  const TextScreen& text = screen.console.screen();
  const auto line = [](std::string_view s) { return std::string(4, ' ') + std::string(s); };
  EXPECT_EQ(text.textAt(5, 1, 68),
            line("Bitte geben Sie die Anzahl der Quadrate an, die zum Sieg führt !"));
  EXPECT_EQ(text.textAt(7, 1, 7), line(" 2 "));
  EXPECT_EQ(text.textAt(18, 1, 32), line("Steuerung über Cursortasten."));
  EXPECT_EQ(text.textAt(20, 1, 51), line("<ESC> drücken, um ins Namensmenü zu gelangen ") + "  ");
  // One cell of each text: (7, 6) is the digit, (20, 49) the space that ends the text. Foreground
  // 7 proves that the 12 set beforehand was replaced.
  for (const auto& [row, col] : {std::pair{5, 5}, {7, 6}, {18, 5}, {20, 49}}) {
    EXPECT_EQ(text.cell(row, col).fg, 7) << row;
    EXPECT_EQ(text.cell(row, col).bg, 1) << row;
  }
  EXPECT_EQ(text.cell(1, 1).bg, 1);
  EXPECT_EQ(text.rowText(6), std::string(80, ' '));
  EXPECT_EQ(text.scrollCount(), 0);
}

}  // namespace
}  // namespace karomatik
