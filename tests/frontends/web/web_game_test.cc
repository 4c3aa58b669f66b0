#include "frontends/web/web_game.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "frontends/web/key_names.h"
#include "present/board_geometry.h"
#include "record/record_rules.h"

namespace karomatik {
namespace {

// The named keys are checked against the real terminal's by the shared game scripts in tmux.
TEST(KeyNames, PrintableCharactersAreThemselvesAndOtherNamesNothing) {
  for (char ch = ' '; ch <= '~'; ++ch)
    EXPECT_EQ(keyForName(std::string(1, ch)), std::string(1, ch));
  EXPECT_EQ(keyForName("Space"), " ");
  for (const char* unknown : {"", "Tab", "enter", "ab", "\x7f", "\x1b", "\xc3\xa4"}) {
    EXPECT_EQ(keyForName(unknown), std::nullopt) << unknown;
  }
}

// A two-player game with empty names and the target 1, started by taps alone.
class TappedGame : public ::testing::Test {
 protected:
  TappedGame() : game("12:00:07", {}) {
    for (int screen = 0; screen < 4; ++screen) game.tap(12, 40);
  }
  // The first screen cell of field `row`, `col`.
  [[nodiscard]] const Cell& fieldCell(int row, int col) const {
    return game.screen().cell(2 * row + 3, 4 * col);
  }
  WebGame game;
};

TEST_F(TappedGame, TheFirstTapWalksTheCursorTheSecondClaims) {
  ASSERT_NE(game.screen().rowText(2).find("Zu erreichender Score :   1"), std::string::npos);
  EXPECT_EQ(fieldCell(1, 1).fg, 14) << "the cursor starts top left";
  // The field's cells and the frame lines above it and to its left count as the field.
  game.tap(2 * 3 + 3, 4 * 5 + 1);
  EXPECT_EQ(fieldCell(3, 5).fg, 14) << "the cursor walked to the tapped field";
  EXPECT_EQ(fieldCell(1, 1).fg, 1) << "the field it left shows empty again";
  game.tap(2 * 3 + 2, 4 * 5 - 1);
  EXPECT_EQ(fieldCell(3, 5).fg, 2) << "player 1's dark green field";
}

TEST_F(TappedGame, TapsOffTheBoardOrDuringTheComputersTurnDoNothing) {
  const std::string before = game.screen().rowText(5);
  game.tap(1, 40);
  game.tap(12, 60);
  game.tap(23, 20);
  EXPECT_EQ(game.screen().rowText(5), before);
  EXPECT_EQ(fieldCell(1, 1).fg, 14);

  PerPlayer<int> levels;
  levels[1] = 1;
  levels[2] = 1;
  WebGame demo("12:00:07", levels);
  ASSERT_FALSE(demo.personAsked());
  const std::string title = demo.screen().rowText(23);
  demo.tap(12, 40);
  EXPECT_EQ(demo.screen().rowText(23), title) << "the tap was not taken as the title's key";
}

// F2 in a claim: the computer walks the person's cursor to its tip on its timer, claiming
// nothing, while the person is still asked; a tap during the walk ends it and acts as ever.
// (The tip's field is level 4's: the session's hint test; the page's equals the terminal's.)
TEST_F(TappedGame, F2WalksToATipThatATapEnds) {
  const auto cursor = [this] { return Field{game.state().cursorRow, game.state().cursorCol}; };
  const Board board = game.state().board;
  ASSERT_TRUE(game.press("F2"));
  while (game.computerKeyDelay()) {
    EXPECT_TRUE(game.personAsked());
    game.pressComputerKey();
  }
  const Field tip = cursor();
  EXPECT_EQ(fieldCell(tip.row, tip.col).fg, 14);
  EXPECT_EQ(game.state().board, board) << "the tip claims nothing";
  // Away from the tip by two fields, and F2 again: a tap during that walk ends it.
  const char* away = tip.col > 2 ? "Left" : "Right";
  ASSERT_TRUE(game.press(away));
  ASSERT_TRUE(game.press(away));
  ASSERT_TRUE(game.press("F2"));
  ASSERT_TRUE(game.computerKeyDelay());
  game.pressComputerKey();
  ASSERT_TRUE(game.computerKeyDelay()) << "one step of two taken";
  const Field tapped{tip.row == 5 ? 6 : 5, 5};
  game.tap(fieldScreenRow(tapped), fieldScreenCol(tapped));
  EXPECT_FALSE(game.computerKeyDelay()) << "the tap ended the tip";
  EXPECT_EQ(cursor(), tapped);
  game.tap(fieldScreenRow(tapped), fieldScreenCol(tapped));
  EXPECT_NE(game.state().board, board) << "the second tap claims, as ever";
}

// Pralk is offered an extra at every turn; at this seed, once he has a square, the one he holds
// takes a dark field of Anna's, picked by taps like a claim.
TEST(TappedSelection, TheTapsPickTheFieldAnExtraAsksFor) {
  WebGame game("17:05:52", {});
  const auto press = [&game](std::initializer_list<const char*> names) {
    for (const char* name : names) ASSERT_TRUE(game.press(name)) << name;
  };
  const auto claim = [&press](int row, int col) {
    press({"n"});
    for (int step = 1; step < row; ++step) press({"Down"});
    for (int step = 1; step < col; ++step) press({"Right"});
    press({"Enter"});
  };
  press({"Space", "A", "n", "n", "a", "Enter", "P", "r", "a", "l", "k", "Enter", "Right", "Right",
         "Enter"});
  // Anna along the bottom row; Pralk's square at the top left.
  for (const auto [annaCol, pralkRow, pralkCol] :
       {std::array{1, 1, 1}, {2, 1, 2}, {3, 2, 1}, {4, 2, 2}}) {
    claim(9, annaCol);
    claim(pralkRow, pralkCol);
  }
  claim(9, 5);
  ASSERT_TRUE(game.extraQuestionAsked());
  game.tap(2 * 9 + 3, 4 * 1);
  EXPECT_TRUE(game.extraQuestionAsked()) << "a tap does not answer the question";
  press({"j"});
  ASSERT_NE(game.screen().rowText(23).find("Bitte geben Sie das gewünschte Feld an !"),
            std::string::npos);
  game.tap(2 * 9 + 3, 4 * 1);
  EXPECT_EQ(game.screen().cell(2 * 9 + 3, 4 * 1).fg, 14) << "the cursor walked to Anna's field";
  game.tap(2 * 9 + 3, 4 * 1);
  EXPECT_EQ(game.screen().rowText(23).find("gewünschte Feld"), std::string::npos);
  // His move goes on from the picked field; a step away shows it in his dark red.
  press({"Up"});
  EXPECT_EQ(game.screen().cell(2 * 9 + 3, 4 * 1).fg, 4) << "Pralk's field now";
}

// The page keeps the record of the game under way and, after a reload, continues from it: the
// board, the scores and whose turn it is stand as they stood, and the game goes on.
TEST(KeptGame, ARecordOfTheGameUnderWayContinuesIt) {
  PerPlayer<int> levels;
  levels[2] = 1;
  WebGame game("12:00:07", levels);
  EXPECT_EQ(game.recordOfGameUnderWay(), "") << "no game on the title";
  for (const char* key : {"Space", "A", "Enter"}) ASSERT_TRUE(game.press(key));
  while (game.computerKeyDelay()) game.pressComputerKey();
  for (const char* key : {"Enter", "n", "Down", "Right", "Enter"}) (void)game.press(key);
  while (game.computerKeyDelay()) game.pressComputerKey();
  const std::string record = game.recordOfGameUnderWay();
  RecordReading reading = readPlayableRecords(record);
  ASSERT_FALSE(reading.error) << record;
  ASSERT_EQ(reading.games.size(), 1U);

  WebGame continued("12:00:07", levels, {}, std::move(reading.games.front()));
  EXPECT_EQ(continued.state().board, game.state().board);
  EXPECT_EQ(continued.state().scores, game.state().scores);
  EXPECT_EQ(continued.state().currentPlayer, 1);
  EXPECT_EQ(continued.recordOfGameUnderWay(), record);
  for (const char* key : {"n", "Down", "Down", "Enter"}) (void)continued.press(key);
  EXPECT_NE(continued.state().board, game.state().board) << "the continued game takes a claim";
}

}  // namespace
}  // namespace karomatik
