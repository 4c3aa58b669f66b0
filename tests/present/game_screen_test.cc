/*
 * Pins down what a running game looks like on a simulated console of 25 rows and 80 columns, and
 * what a restart resets. GameFixture supplies a console with the game screen already drawn plus a
 * state with the names Anna and Bert, so a test can read cells straight after constructing it. The
 * test of names and targets uses a bare console instead, because it needs its own values. Rows and
 * columns count from 1 throughout.
 */
#include "present/game_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/position.h"
#include "support/board_builder.h"
#include "support/game_fixture.h"

namespace karomatik {
namespace {

using testing::FakeConsole;
using testing::GameFixture;
using testing::kEmptyBoard;
using testing::normalizedPicture;
using testing::pictureOf;

// `text` followed by blanks up to column 80; `text` is UTF-8, one character per column.
std::string padded(const std::string& text) {
  // Counts the bytes that do not have the UTF-8 continuation form 10xxxxxx, so a frame character
  // of three bytes counts as one column. The text must not exceed 80 columns: the subtraction
  // below is unsigned and would wrap round to a huge number of blanks.
  std::size_t columns = 0;
  for (const char ch : text) columns += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return text + std::string(80 - columns, ' ');
}

TEST(GameScreen, EveryRowShowsItsWholeText) {
  // The target 10 appears in row 2 right-aligned in three columns, 67 to 69, which is why two
  // blanks follow the colon.
  GameFixture f(10);
  const std::string field = "  ║   │   │   │   │   │   │   │   │   ║";
  const std::string separator = "  ╟───┼───┼───┼───┼───┼───┼───┼───┼───╢";
  const std::string expected[25] = {
      "    Karomatik  by  Ulmwerth",
      std::string(42, ' ') + "Zu erreichender Score :  10",
      "",
      "  ╔═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╗",
      field + "   Spieler 1 :  0",
      separator,
      field + "   Anna",
      separator,
      field,
      separator + "   Spieler 2 :  0",
      field,
      separator + "   Bert",
      field,
      separator,
      field,
      separator + "             ╔════════╗",
      field + "             ║        ║",
      separator + "             ║        ║",
      field + "             ╚════════╝",
      separator,
      field + "   Aktiviertes Extra :",
      "  ╚═══╧═══╧═══╧═══╧═══╧═══╧═══╧═══╧═══╝",
      "",
      "",
      " <ESC> betätigen, um ins Menü zu gelangen.",
  };
  for (int row = 1; row <= 25; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(f.screen().rowText(row), padded(expected[row - 1]));
    // ASSERT ends the test at the first wrong background instead of reporting up to 2000 cells.
    for (int col = 1; col <= 80; ++col) ASSERT_EQ(f.screen().cell(row, col).bg, 1) << col;
  }
  const struct {
    int row, col, color;
  } colors[] = {{1, 5, 7},  {2, 43, 11}, {2, 69, 11}, {4, 3, 7},    {5, 43, 7}, {5, 56, 7},
                {7, 43, 2}, {12, 43, 4}, {16, 53, 7}, {21, 43, 11}, {25, 2, 7}};
  for (const auto& c : colors) {
    EXPECT_EQ(f.screen().cell(c.row, c.col).fg, c.color) << c.row << "," << c.col;
  }
  EXPECT_EQ(f.screen().scrollCount(), 0);
}

TEST(GameScreen, NamesAndTargetFillTheirPlaces) {
  // An empty name must leave its place blank, and a name of 16 characters must appear whole. The
  // 38 columns from 43 reach column 80, so leftovers to the right of a name would show up too.
  const struct {
    const char* name1;
    const char* name2;
    int target;
    const char* targetText;
  } rows[] = {{"", "Bert", 1, "  1"}, {"Sechzehn Zeichen", "", 10, " 10"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.targetText);
    FakeConsole console;
    PerPlayer<std::string> names;
    names[1] = row.name1;
    names[2] = row.name2;
    console.setColor(7, 1, 1);
    drawGameScreen(console, names, row.target);
    const TextScreen& screen = console.screen();
    EXPECT_EQ(screen.textAt(2, 67, 3), row.targetText);
    EXPECT_EQ(screen.textAt(7, 43, 38), padded(row.name1).substr(0, 38));
    EXPECT_EQ(screen.textAt(12, 43, 38), padded(row.name2).substr(0, 38));
  }
}

TEST(TurnIndicator, FillsTheBoxInThePlayersColourAndLeavesItsFrame) {
  for (const int player : {1, 2}) {
    GameFixture f;
    showTurnIndicator(f.console, ScreenStyle{}, player);
    for (const int row : {17, 18}) {
      EXPECT_EQ(f.screen().textAt(row, 53, 10), "║████████║");
      // Twice the player's number is his dark field colour: 2 for player 1 and 4 for player 2.
      // Columns 54 to 61 are the inside of the box; the frame at column 53 must keep colour 7.
      for (int col = 54; col <= 61; ++col) EXPECT_EQ(f.screen().cell(row, col).fg, 2 * player);
      EXPECT_EQ(f.screen().cell(row, 53).fg, 7);
    }
  }
}

TEST(TurnIndicator, WithPatternsPlayer2sBoxIsShaded) {
  const struct {
    int player;
    const char* inside;
  } rows[] = {{1, "████████"}, {2, "▓▓▓▓▓▓▓▓"}};
  for (const auto& row : rows) {
    GameFixture f;
    showTurnIndicator(f.console, ScreenStyle{true}, row.player);
    for (const int screenRow : {17, 18}) {
      EXPECT_EQ(f.screen().textAt(screenRow, 54, 8), row.inside);
      // The pattern replaces the character only; the colour is the same as in the plain style.
      EXPECT_EQ(f.screen().cell(screenRow, 61).fg, 2 * row.player);
    }
  }
}

TEST(StartGame, ANewGameForgetsEverythingButNamesAndTarget) {
  // The state is filled with leftovers of a game before startGame runs, with player 2 to move, so
  // a reset that is left out shows up as a failed check.
  GameFixture f(3,
                "12ab12ab1\n.........\n.........\n.........\n.........\n.........\n"
                ".........\n.........\n.........");
  GameState& state = f.state();
  state.currentPlayer = 2;
  state.scores[1] = 2;
  state.scores[2] = 1;
  state.heldExtra[1] = Extra::twoMoves;
  state.heldExtra[2] = Extra::darkenSquare;
  state.activeExtra[1] = Extra::invertRandomFields;
  state.activeExtra[2] = Extra::darkenOneField;
  startGame(state);
  EXPECT_EQ(state.currentPlayer, 1);
  EXPECT_EQ(pictureOf(state.board), normalizedPicture(kEmptyBoard));
  for (const int player : {1, 2}) {
    EXPECT_EQ(state.scores[player], 0);
    EXPECT_EQ(state.heldExtra[player], Extra::none);
    EXPECT_EQ(state.activeExtra[player], Extra::none);
  }
  EXPECT_EQ(state.playerNames[1], "Anna");
  EXPECT_EQ(state.playerNames[2], "Bert");
  EXPECT_EQ(state.targetScore, 3);
}

}  // namespace
}  // namespace karomatik
