#include "frontends/terminal/ascii_row.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "present/extra_names.h"
#include "present/extras_panel.h"
#include "present/game_screen.h"
#include "present/name_screen.h"
#include "present/result_screen.h"
#include "present/selection_mode.h"
#include "present/target_screen.h"
#include "present/title_screen.h"
#include "support/fake_console.h"

namespace karomatik {
namespace {

// The codes of `cells` as text: ASCII as it is, the shade characters as ':' and the rest as '?'.
std::string codesOf(const std::array<Cell, kScreenCols>& cells) {
  std::string text;
  for (const Cell& cell : cells) {
    text += cell.code < 128 ? static_cast<char>(cell.code) : cell.code == 177 ? ':' : '?';
  }
  return text;
}

// Row 1 of a screen with `utf8` written at column `col`, the rest blank.
TextScreen rowWith(std::string_view utf8, int col = 1) {
  TextScreen screen;
  screen.moveCursor(1, col);
  screen.writeText(utf8);
  return screen;
}

std::string padded(std::string text) {
  text.resize(kScreenCols, ' ');
  return text;
}

TEST(AsciiRow, GermanLettersTakeTheBlanksThatFollowAndLaterColumnsStay) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string ascii;
  };
  const Case cases[] = {
      {"text into the blanks after it", "drücken um   X", "druecken um  X"},
      {"a lone blank between words is kept", "ä b  c", "ae b c"},
      {"every letter of a word", "Größe   X", "Groesse X"},
      {"two words share one run", "für zwei Spiel, über   X", "fuer zwei Spiel, ueber X"},
      {"capitals and sharp s", "ÄÖÜß    X", "AeOeUess X"},
      {"a run of shades gives one up", "für▒▒X", "fuer:X"},
      {"plain text stays", "Karomatik  X", "Karomatik  X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextScreen screen = rowWith(c.utf8);
    const AsciiRow row = asciiRow(&screen.cell(1, 1));
    EXPECT_EQ(codesOf(row.cells), padded(c.ascii));
    EXPECT_EQ(row.cutOff, 0);
  }
}

TEST(AsciiRow, ExpandedLettersKeepTheirColoursAndTheTextMovesWithItsOwn) {
  TextScreen screen;
  screen.setColor(12, 1);
  screen.writeText("ü");
  screen.setColor(11, 2);
  screen.writeText("x");
  const AsciiRow row = asciiRow(&screen.cell(1, 1));
  for (const int col : {0, 1}) {
    EXPECT_EQ(row.cells[col].fg, 12);
    EXPECT_EQ(row.cells[col].bg, 1);
  }
  EXPECT_EQ(row.cells[2].code, 'x');
  EXPECT_EQ(row.cells[2].fg, 11);
  EXPECT_EQ(row.cells[2].bg, 2);
}

TEST(AsciiRow, WithoutRoomTheRowsEndIsCut) {
  // 79 letters and an umlaut: nothing follows to take the longer text.
  const std::string full = std::string(78, 'a') + "äb";
  const TextScreen screen = rowWith(full);
  const AsciiRow row = asciiRow(&screen.cell(1, 1));
  EXPECT_EQ(codesOf(row.cells), std::string(78, 'a') + "ae");
  EXPECT_EQ(row.cutOff, 1);
  // A single blank at the very end is room: nothing after it needs it as a gap.
  const TextScreen lastBlank = rowWith(std::string(78, 'a') + "ä");
  EXPECT_EQ(codesOf(asciiRow(&lastBlank.cell(1, 1)).cells), std::string(78, 'a') + "ae");
  EXPECT_EQ(asciiRow(&lastBlank.cell(1, 1)).cutOff, 0);
}

TEST(AsciiRow, OnlyRowsWithTwoLetterCharactersNeedIt) {
  EXPECT_FALSE(needsAsciiExpansion(&rowWith("Karomatik ╔═══╗ ▓▒░ é").cell(1, 1)));
  EXPECT_TRUE(needsAsciiExpansion(&rowWith("x ß", 70).cell(1, 1)));
}

// Every screen of the game with a German letter must show it in full: no row may need more
// room than its blanks give.
TEST(AsciiRow, EveryGameTextFitsItsRow) {
  testing::FakeConsole console;
  auto expectFits = [&console](const char* screen) {
    for (int row = 1; row <= kScreenRows; ++row) {
      EXPECT_EQ(asciiRow(&console.screen().cell(row, 1)).cutOff, 0) << screen << ", row " << row;
    }
  };
  console.initScreen();
  drawTitleScreen(console);
  expectFits("title");
  drawNameScreen(console);
  expectFits("names");
  drawTargetScreen(console);
  expectFits("target");
  console.clearScreen();
  console.writeBottomRow(kMenuHelpLine);
  askExtraQuestion(console);
  for (int i = 0; i < static_cast<int>(kExtraNames.size()); ++i) {
    console.writeLineAt(3 + i, 43, kExtraNames[static_cast<std::size_t>(i)]);
  }
  expectFits("game");
  openSelectionMode(console);
  expectFits("selection");
  showDraw(console);
  expectFits("draw");
}

}  // namespace
}  // namespace karomatik
