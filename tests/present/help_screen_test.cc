/*
 * Checks the help page that covers the whole screen: its text, its colours, and that it fits for
 * each listed topic. The move topic is compared row by row, while the other topics are checked by
 * rules such as no scrolling, an empty last column and a key section of their own. The last test
 * ties the wording to extraName, so renaming an extra on the panel without changing the help makes
 * it fail. Each page is drawn on a new FakeConsole and read back from its screen.
 */
#include "present/help_screen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "present/extra_names.h"
#include "support/fake_console.h"

namespace karomatik {
namespace {

using testing::FakeConsole;

// A new topic is covered by the fitting test only once it is added here; the test also takes the
// number of headings it expects from this list.
constexpr HelpTopic kTopics[] = {HelpTopic::title, HelpTopic::names,         HelpTopic::target,
                                 HelpTopic::move,  HelpTopic::extraQuestion, HelpTopic::selection,
                                 HelpTopic::block, HelpTopic::result};

// `text` followed by blanks up to column 80; `text` is UTF-8, one character per column.
std::string padded(const std::string& text) {
  // Only bytes that start a UTF-8 character are counted, so umlauts and blocks take one column
  // each. A text wider than 80 columns would make the unsigned difference below wrap.
  std::size_t columns = 0;
  for (const char ch : text) columns += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return text + std::string(80 - columns, ' ');
}

TEST(HelpScreen, EveryRowOfTheMoveHelp) {
  FakeConsole console;
  drawHelpScreen(console, ScreenStyle{}, HelpTopic::move);
  // Index 0 is screen row 1. In this page the key section for the topic starts with its heading in
  // row 12, and the seven extras fill rows 18 to 24.
  const std::string expected[25] = {
      " Karomatik - Hilfe",
      "",
      " Spielregeln",
      " Abwechselnd besetzt jeder Spieler ein leeres Feld. Vier eigene dunkle Felder",
      " in einem 2x2-Block sind ein Quadrat: Es zählt einen Punkt, seine vier Felder",
      " werden hell, und die Felder schräg vor seinen Ecken gehen als dunkle Felder",
      " an den Spieler. Wer zuerst die vereinbarte Zahl an Quadraten hat, gewinnt; bei",
      " vollem Brett siegt der höhere Score, bei Gleichstand ist es unentschieden.",
      " ███ ███ dunkel: gesetzte und eroberte Felder; nur aus ihnen entstehen Quadrate",
      " ███ ███ hell: Felder eines gewerteten Quadrats; Extras können sie verdunkeln",
      "",
      " Tasten beim Zug",
      " Die Cursortasten bewegen den gelben Cursor, Enter besetzt das leere Feld",
      " darunter; ein besetztes Feld wird mit einem Ton abgelehnt. <ESC> bricht das",
      " Spiel ab und führt zur Eingabe der Namen.",
      "",
      " Extras: beim Zugwechsel per Zufall vergeben, zu Beginn des Zuges mit J genutzt",
      " 1 helles Feld verdunkeln          ein eigenes helles Feld wird dunkel",
      " 2 helle Felder verdunkeln         zwei eigene helle Felder werden dunkel",
      " 1 Feld anderer Farbe einfärben    ein dunkles Feld des Gegners wird Ihres",
      " 2 Spielzüge hintereinander        Sie ziehen zweimal hintereinander",
      " 4 Felder per Zufall einfärben     bis zu 4 dunkle Gegnerfelder werden Ihre",
      " 10 Felder per Zufall invertieren  bis zu 10 Felder wechseln den Besitzer",
      " 1 helles Quadrat (2*2) verdunkeln ein eigenes helles Quadrat wird dunkel",
      " Eine beliebige Taste schließt die Hilfe.",
  };
  for (int row = 1; row <= kScreenRows; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(console.screen().rowText(row), padded(expected[row - 1]));
  }
  const TextScreen& screen = console.screen();
  // The legend shows each player's dark and bright field in its colour.
  EXPECT_EQ(screen.cell(9, 2).fg, 2);
  EXPECT_EQ(screen.cell(9, 6).fg, 4);
  EXPECT_EQ(screen.cell(10, 2).fg, 10);
  EXPECT_EQ(screen.cell(10, 6).fg, 12);
  // One cell stands for each kind of text: the page title is 14, the section heading 11 and
  // running text 7. In the rows of the extras the name is 15 and the explanation, from column 36
  // on, is 7.
  EXPECT_EQ(screen.cell(1, 2).fg, 14);
  EXPECT_EQ(screen.cell(12, 2).fg, 11);
  EXPECT_EQ(screen.cell(13, 2).fg, 7);
  EXPECT_EQ(screen.cell(18, 2).fg, 15);
  EXPECT_EQ(screen.cell(18, 36).fg, 7);
}

// The legend shows the fields as the board does: with patterns player 2's in the dark shade.
TEST(HelpScreen, TheLegendFollowsTheBoardsPatterns) {
  FakeConsole console;
  drawHelpScreen(console, ScreenStyle{true}, HelpTopic::title);
  // Row 9 holds the dark fields and row 10 the bright ones, so the shade is checked for both kinds
  // of player 2's fields.
  for (const int row : {9, 10}) {
    EXPECT_EQ(console.screen().textAt(row, 2, 7), "███ ▓▓▓") << row;
  }
}

// The help must fit every screen it covers: nothing scrolls, nothing reaches column 80 (a
// character there would end the line), every character exists on the PC and every cell is
// on the blue background.
TEST(HelpScreen, EveryTopicFitsTheScreenWithItsOwnKeys) {
  std::set<std::string> headings;
  for (const HelpTopic topic : kTopics) {
    SCOPED_TRACE(static_cast<int>(topic));
    FakeConsole console;
    // The console starts with other colours and the cursor in mid-screen, so the page passes only
    // if drawHelpScreen sets colours, border and position itself.
    console.setColor(12, 0, 4);
    console.moveCursor(7, 33);
    drawHelpScreen(console, ScreenStyle{}, topic);
    const TextScreen& screen = console.screen();
    EXPECT_EQ(screen.scrollCount(), 0);
    EXPECT_EQ(screen.offScreenMoves(), 0);
    EXPECT_EQ(screen.border(), 1);
    for (int row = 1; row <= kScreenRows; ++row) {
      EXPECT_EQ(screen.cell(row, kScreenCols).code, ' ') << row;
      // A question mark counts as a character that could not be shown, so the help texts cannot
      // contain a real one without failing here.
      EXPECT_EQ(screen.rowText(row).find('?'), std::string::npos) << screen.rowText(row);
      for (int col = 1; col <= kScreenCols; ++col) {
        ASSERT_EQ(screen.cell(row, col).bg, 1) << row << "," << col;
        ASSERT_FALSE(screen.cell(row, col).blink) << row << "," << col;
      }
    }
    const std::string heading(helpKeysHeading(topic));
    // size() counts bytes while textAt counts columns, so the two agree only as long as the
    // headings are plain ASCII.
    EXPECT_EQ(screen.textAt(kHelpKeysRow, 2, static_cast<int>(heading.size())), heading);
    // Ten blanks right below the heading would mean that the topic has a heading but no key text.
    EXPECT_NE(screen.textAt(kHelpKeysRow + 1, 2, 10), std::string(10, ' '));
    headings.insert(heading);
  }
  // A set drops duplicates, so equal sizes prove that no two topics share a heading.
  EXPECT_EQ(headings.size(), std::size(kTopics));
}

// The help names each extra as the panel does, without the dashes that pad the panel's names.
TEST(HelpScreen, NamesTheExtrasAsThePanelShowsThem) {
  FakeConsole console;
  drawHelpScreen(console, ScreenStyle{}, HelpTopic::names);
  const Extra awarded[] = {
      Extra::darkenOneField,   Extra::darkenTwoFields,    Extra::takeOpponentField, Extra::twoMoves,
      Extra::takeRandomFields, Extra::invertRandomFields, Extra::darkenSquare};
  // The first extra stands in row 18 and the loop moves down one row per extra, so the list above
  // must keep the order of the help page.
  int row = 18;
  for (const Extra extra : awarded) {
    SCOPED_TRACE(extraNumber(extra));
    // The name column runs from column 2 to 35. The longest name, that of the bright square, has
    // 33 characters, and the blanks behind a shorter one are trimmed next.
    std::string name = console.screen().textAt(row++, 2, 34);
    name.erase(name.find_last_not_of(' ') + 1);
    const std::string panel(extraName(extra));
    const std::size_t at = panel.find(name);
    ASSERT_NE(at, std::string::npos) << name;
    // Together the two checks demand that only dashes surround the name. For a panel text
    // "--Name--" the name is found at 2, the first other character is at 2 and the last at 2 + 4 -
    // 1 = 5.
    EXPECT_EQ(panel.find_first_not_of('-'), at);
    EXPECT_EQ(panel.find_last_not_of('-'), at + name.size() - 1);
  }
}

}  // namespace
}  // namespace karomatik
