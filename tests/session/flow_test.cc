#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "frontends/run.h"
#include "support/board_builder.h"
#include "support/fake_console.h"
#include "support/game_texts.h"
#include "support/key_script.h"
#include "support/random_draws.h"

namespace karomatik {
namespace {

using testing::FakeConsole;
using testing::joined;
using testing::KeyList;
using testing::KeyScriptExhausted;
using testing::keysToChoose;
using testing::pictureOnScreen;
using testing::repeated;
using testing::scriptNoExtras;
using testing::typed;

const std::string kEnter(keys::kEnter);
const std::string kEsc(keys::kEsc);
const std::string kRight(keys::kRight);

// Both names typed and confirmed.
KeyList names(std::string_view first, std::string_view second) {
  return joined({typed(first), {kEnter}, typed(second), {kEnter}});
}

// The target chosen from 1 with Right and confirmed with Enter.
KeyList target(int value) {
  return joined({repeated(keys::kRight, value - 1), {kEnter}});
}

// Player 1 fills the top-left square while player 2 plays along the bottom row.
KeyList firstSquareForPlayer1() {
  return joined({keysToChoose({1, 1}), keysToChoose({9, 9}), keysToChoose({1, 2}),
                 keysToChoose({9, 8}), keysToChoose({2, 1}), keysToChoose({9, 7}),
                 keysToChoose({2, 2})});
}

TEST(Flow, AWholeGameRunsToTheResultAndBackToTheNames) {
  FakeConsole console;
  scriptNoExtras(console, 81);
  testing::press(console, joined({{"title key"},
                                  names("Anna", "Bert"),
                                  target(1),
                                  firstSquareForPlayer1(),
                                  {"result key"},
                                  {kEsc}}));
  runKaromatik(console);
  EXPECT_EQ(console.keysLeft(), 0u);
  EXPECT_EQ(console.tones(), testing::kFanfare);
  // Back on the name entry, which shows no name of the game before.
  EXPECT_EQ(console.screen().textAt(5, 20, 44), "Spieler 1, bitte geben Sie Ihren Namen ein !");
  EXPECT_EQ(console.screen().textAt(7, 20, 2), "- ");
  EXPECT_EQ(console.screen().scrollCount(), 0);
}

TEST(Flow, TheResultScreenWaitsOverTheGameScreen) {
  FakeConsole console;
  scriptNoExtras(console, 81);
  testing::press(
      console, joined({{"title key"}, names("Anna", "Bert"), target(1), firstSquareForPlayer1()}));
  EXPECT_THROW(runKaromatik(console), KeyScriptExhausted);
  const TextScreen& screen = console.screen();
  EXPECT_EQ(screen.textAt(5, 42, 30), "║Spieler 1 : Sieger          ║");
  EXPECT_EQ(screen.textAt(7, 43, 4), "Anna");
  EXPECT_EQ(screen.textAt(10, 43, 14), "Spieler 2 :  0");
  EXPECT_EQ(screen.textAt(2, 43, 27), "Zu erreichender Score :   1");
  EXPECT_TRUE(screen.cell(2, 69).blink);
  EXPECT_EQ(pictureOnScreen(screen),
            testing::normalizedPicture("aa.......\naa.......\n..1......\n.........\n.........\n"
                                       ".........\n.........\n.........\n......222"));
}

TEST(Flow, TargetTwoShowsTheFirstSquareInTheScorePanel) {
  FakeConsole console;
  scriptNoExtras(console, 81);
  testing::press(
      console, joined({{"title key"}, names("Anna", "Bert"), target(2), firstSquareForPlayer1()}));
  EXPECT_THROW(runKaromatik(console), KeyScriptExhausted);
  // The game goes on: player 2 is to move, in red.
  const TextScreen& screen = console.screen();
  EXPECT_EQ(screen.textAt(2, 67, 3), "  2");
  EXPECT_EQ(screen.textAt(5, 43, 14), "Spieler 1 :  1");
  EXPECT_EQ(screen.textAt(10, 43, 14), "Spieler 2 :  0");
  EXPECT_EQ(screen.cell(17, 54).fg, 4);
  EXPECT_EQ(console.tones(), testing::kNearWinSignal);
}

TEST(Flow, EscOnTheTargetScreenAndDuringAMoveReturnToTheNamesAndTheNextGameStartsClean) {
  FakeConsole console;
  scriptNoExtras(console, 81);
  testing::press(console, joined({{"title key"},
                                  names("Anna", "Bert"),
                                  {kRight, kRight, kEsc},
                                  names("Cleo", "Dirk"),
                                  target(3),
                                  keysToChoose({1, 1}),
                                  keysToChoose({1, 2}),
                                  {kEsc},
                                  names("Emil", "Fay"),
                                  target(4),
                                  keysToChoose({5, 5})}));
  EXPECT_THROW(runKaromatik(console), KeyScriptExhausted);
  const TextScreen& screen = console.screen();
  EXPECT_EQ(screen.textAt(7, 43, 5), "Emil ");
  EXPECT_EQ(screen.textAt(12, 43, 5), "Fay  ");
  EXPECT_EQ(screen.textAt(2, 67, 3), "  4");
  // Only the move of this game is on the board; player 2 is to move.
  const std::string expected =
      "y........\n.........\n.........\n.........\n....1....\n.........\n.........\n"
      ".........\n.........\n";
  EXPECT_EQ(pictureOnScreen(screen), expected);
  EXPECT_EQ(screen.cell(17, 54).fg, 4);
}

TEST(Flow, ABoardFilledWithoutASquareEndsInADraw) {
  // Player 1 takes the fields where row + column is even, player 2 the others: a
  // checkerboard, on which no 2x2 block is of one colour.
  KeyList moves;
  std::vector<Field> first, second;
  for (int row = 1; row <= 9; ++row) {
    for (int col = 1; col <= 9; ++col)
      ((row + col) % 2 == 0 ? first : second).push_back({row, col});
  }
  for (std::size_t i = 0; i < first.size(); ++i) {
    moves = joined({moves, keysToChoose(first[i])});
    if (i < second.size()) moves = joined({moves, keysToChoose(second[i])});
  }
  FakeConsole console;
  scriptNoExtras(console, 81);
  testing::press(console, joined({{"title key"}, names("", ""), target(10), moves}));
  EXPECT_THROW(runKaromatik(console), KeyScriptExhausted);
  const TextScreen& screen = console.screen();
  EXPECT_EQ(screen.textAt(25, 1, 69),
            "Dieses Spiel ging unentschieden aus.        Bitte eine Taste drücken.");
  EXPECT_EQ(screen.textAt(5, 43, 14), "Spieler 1 :  0");
  EXPECT_TRUE(console.tones().empty());
  EXPECT_EQ(screen.scrollCount(), 0);
}

TEST(StartUp, SeedsFromTheSecondsAndKeepsTheTitleKeyFromTheNameEntry) {
  FakeConsole console;
  console.setClock("09:15:42");
  // Esc leaves the title; only the second Esc, on the name entry, ends the program.
  console.pressKeys({kEsc, kEsc});
  runKaromatik(console);
  EXPECT_EQ(console.lastSeed(), 42u);
  EXPECT_EQ(console.keysLeft(), 0u);
  EXPECT_EQ(console.screen().textAt(20, 20, 36), "<ESC> drücken um Spiel zu verlassen.");
}

// The game's numbers are the portable generator's for the seconds of the clock: the same
// seconds give the same numbers, other seconds other numbers.
TEST(StartUp, TheSecondsOfTheClockSeedTheRandomNumbers) {
  const struct {
    const char* clock;
    unsigned seconds;
  } rows[] = {{"23:59:07", 7}, {"08:00:42", 42}};
  for (const auto& [clock, seconds] : rows) {
    SCOPED_TRACE(clock);
    FakeConsole console;
    console.setClock(clock);
    console.pressKeys({"x", kEsc});
    runKaromatik(console);
    PortableRandom expected(seconds);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(console.random().next(), expected.next());
  }
}

}  // namespace
}  // namespace karomatik
