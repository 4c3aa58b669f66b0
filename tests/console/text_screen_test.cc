/*
 * Drives a text screen through its writing, cursor and colour calls, then reads back cells, cursor
 * and counters. Rows run from 1 to 25 and columns from 1 to 80. Text goes in and comes back as
 * UTF-8, while a cell holds a one-byte code with its colours, so lengths on the screen count
 * characters and lengths of strings count bytes. Each case starts on a new screen, so no state
 * passes between them.
 */
#include "console/text_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace karomatik {
namespace {

// The count must not be negative: the cast would turn it into a huge size.
std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

TEST(TextScreenWrite, WritesAtCursorInCurrentColours) {
  TextScreen screen;
  screen.setColor(12, 1);
  screen.moveCursor(3, 5);
  screen.writeText("Grüß ▓█");
  // Seven characters, though the string has 13 bytes; they fill columns 5 to 11, which puts ü in
  // column 7 and the cursor in column 12.
  EXPECT_EQ(screen.textAt(3, 5, 7), "Grüß ▓█");
  EXPECT_EQ(screen.cell(3, 5).fg, 12);
  EXPECT_EQ(screen.cell(3, 5).bg, 1);
  EXPECT_EQ(screen.cell(3, 7).code, 0x81);   // ü
  EXPECT_EQ(screen.cell(3, 11).code, 0xDB);  // full block
  EXPECT_EQ(screen.cursorCol(), 12);
}

TEST(TextScreenWrite, CharacterIntoColumn80MovesToNextRow) {
  TextScreen screen;
  screen.moveCursor(4, 79);
  screen.writeText("ab");
  EXPECT_EQ(screen.textAt(4, 79, 2), "ab");
  // The cursor wraps as soon as column 80 is filled, without waiting for another character.
  EXPECT_EQ(screen.cursorRow(), 5);
  EXPECT_EQ(screen.cursorCol(), 1);
  screen.writeText("c");
  EXPECT_EQ(screen.textAt(5, 1, 1), "c");
}

TEST(TextScreenWrite, LongTextRunsOnOverRowEnds) {
  TextScreen screen;
  screen.setColor(14, 1);
  screen.moveCursor(3, 61);
  std::string line;
  for (int i = 0; i < 200; ++i) line += "═";
  screen.writeText(line);
  // Each ═ takes three bytes, so 20 characters are 60 bytes and a full row is 240. The 200
  // characters split into 20 on row 3, 80 each on rows 4 and 5, and the last 20 on row 6.
  EXPECT_EQ(screen.textAt(3, 61, 20), line.substr(0, 60));
  EXPECT_EQ(screen.rowText(4), line.substr(0, 240));
  EXPECT_EQ(screen.rowText(5), line.substr(0, 240));
  // The 21st column must still be blank, so the text ended where it should.
  EXPECT_EQ(screen.textAt(6, 1, 21), line.substr(0, 60) + " ");
  EXPECT_EQ(screen.cell(6, 20).fg, 14);
  EXPECT_EQ(screen.cell(6, 20).bg, 1);
  EXPECT_EQ(screen.cursorRow(), 6);
  EXPECT_EQ(screen.cursorCol(), 21);
}

TEST(TextScreenWrite, Code29StepsLeftWithoutWriting) {
  struct Case {
    const char* name;
    int row, col, wantRow, wantCol;
  };
  const Case cases[] = {{"mid row", 7, 20, 7, 19},
                        {"column 1 goes to the row above", 7, 1, 6, 80},
                        {"top left stays", 1, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextScreen screen;
    screen.moveCursor(c.row, c.col);
    // writeCodes takes screen codes as bytes, not UTF-8.
    screen.writeCodes(std::string(1, kCursorLeft));
    EXPECT_EQ(screen.cursorRow(), c.wantRow);
    EXPECT_EQ(screen.cursorCol(), c.wantCol);
    EXPECT_EQ(screen.rowText(c.row), blanks(80));
  }
}

TEST(TextScreenWrite, BackspaceEchoOfTheNameEditor) {
  TextScreen screen;
  screen.moveCursor(7, 20);
  screen.writeText("ab-");
  // From column 23 two steps left reach 21, the dash replaces the b, the blank wipes the old dash
  // in 22, and the last step returns from 23 to 22, right behind the new dash.
  screen.writeCodes("\x1d\x1d- \x1d");
  EXPECT_EQ(screen.textAt(7, 20, 4), "a-  ");
  EXPECT_EQ(screen.cursorCol(), 22);
}

// Writing a text whole must leave the screen as writing it a character at a time does,
// wherever a step-left code or a character beyond ASCII falls in it and wherever it starts.
TEST(TextScreenWrite, WholeTextWritesLikeItsCharactersOneByOne) {
  const std::string ascii = "Spieler 1 hat ein Quadrat gefunden, weiter!";
  for (const std::string& special :
       {std::string(1, kCursorLeft), std::string("ä"), std::string("█")}) {
    for (std::size_t at = 0; at <= 17; ++at) {
      // The text with a printable special has 44 characters: from column 1 it stays on its row,
      // from 43 and 70 it wraps. Even from 70 it ends on row 6, in column 33.
      for (const int startCol : {1, 43, 70}) {
        SCOPED_TRACE(::testing::Message()
                     << "special " << special << " at " << at << " from column " << startCol);
        const std::string text = ascii.substr(0, at) + special + ascii.substr(at);
        TextScreen whole;
        TextScreen byChar;
        for (TextScreen* screen : {&whole, &byChar}) {
          screen->setColor(13, 2);
          screen->moveCursor(5, startCol);
        }
        whole.writeText(text);
        for (std::size_t i = 0; i < text.size();) {
          std::size_t length = 1;
          // Bytes of the form 10xxxxxx continue a UTF-8 character. They are gathered with their
          // lead byte, so that █ is written as one piece of three bytes; a part of it could not be
          // decoded.
          while (i + length < text.size() &&
                 (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
          byChar.writeText(text.substr(i, length));
          i += length;
        }
        // Whole cells are compared, colours included, and the first difference ends the test
        // instead of reporting one failure for each cell.
        for (int row = 5; row <= 6; ++row) {
          for (int col = 1; col <= kScreenCols; ++col)
            ASSERT_EQ(whole.cell(row, col), byChar.cell(row, col)) << row << "," << col;
        }
        EXPECT_EQ(whole.cursorRow(), byChar.cursorRow());
        EXPECT_EQ(whole.cursorCol(), byChar.cursorCol());
      }
    }
  }
}

// A scroll moves rows 1 to 24 up by one: the top row is lost, row 24 becomes blank and row 25
// stays as it is. A new line from row 25 therefore also ends on row 24.
TEST(TextScreenNewLine, ScrollsOnlyFromTheBottomRows) {
  struct Case {
    const char* name;
    int row;
    bool scrolls;
    int wantRow;
  };
  const Case cases[] = {{"row 1", 1, false, 2},
                        {"row 23", 23, false, 24},
                        {"row 24", 24, true, 24},
                        {"row 25", 25, true, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextScreen screen;
    screen.moveCursor(1, 1);
    screen.writeText("top");
    screen.moveCursor(24, 1);
    screen.writeText("row24");
    screen.moveCursor(25, 1);
    screen.writeText("row25");
    // Column 10, so that the return to column 1 can be seen.
    screen.moveCursor(c.row, 10);
    screen.newLine();
    EXPECT_EQ(screen.cursorRow(), c.wantRow);
    EXPECT_EQ(screen.cursorCol(), 1);
    EXPECT_EQ(screen.scrollCount(), c.scrolls ? 1 : 0);
    EXPECT_EQ(screen.textAt(1, 1, 3), c.scrolls ? "   " : "top");
    EXPECT_EQ(screen.textAt(23, 1, 5), c.scrolls ? "row24" : "     ");
    EXPECT_EQ(screen.textAt(24, 1, 5), c.scrolls ? "     " : "row24");
    EXPECT_EQ(screen.textAt(25, 1, 5), "row25");
  }
}

TEST(TextScreenNewLine, WritingColumn80OfRow24Scrolls) {
  TextScreen screen;
  screen.moveCursor(24, 80);
  screen.writeText("x");
  EXPECT_EQ(screen.scrollCount(), 1);
  // The wrap after column 80 scrolls at once and carries the character just written up to row 23.
  EXPECT_EQ(screen.textAt(23, 80, 1), "x");
}

TEST(TextScreenNumber, FormatsRunsRightAligned) {
  struct Case {
    const char* format;
    double value;
    const char* want;
  };
  // Each run of # receives the same value, so 4 appears twice in the last case. A number wider
  // than its run keeps all its digits, and 2.5 rounds up to 3.
  const Case cases[] = {
      {"##", 1, " 1"},   {"##", 10, "10"},
      {"###", 7, "  7"}, {"Zu erreichender Score : ###", 10, "Zu erreichender Score :  10"},
      {"#", 123, "123"}, {"##", 2.5, " 3"},
      {"##", 2.4, " 2"}, {"a#b##c", 4, "a4b 4c"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    TextScreen screen;
    screen.writeNumber(c.format, c.value);
    const std::string want = c.want;
    EXPECT_EQ(screen.textAt(1, 1, static_cast<int>(want.size())), want);
    EXPECT_EQ(screen.cursorCol(), static_cast<int>(want.size()) + 1);
  }
}

TEST(TextScreenColour, SetColorChangesOnlyWhatIsGiven) {
  TextScreen screen;
  screen.setColor(7, 1, 1);
  screen.setColor(12);
  EXPECT_EQ(screen.foreground(), 12);
  EXPECT_EQ(screen.background(), 1);
  EXPECT_EQ(screen.border(), 1);
  // 31 is 15 + 16: the colour is 15 and the 16 turns blinking on. A later colour below 16 turns it
  // off again.
  screen.setColor(31);
  EXPECT_EQ(screen.foreground(), 15);
  EXPECT_TRUE(screen.blinking());
  screen.writeText("9");
  EXPECT_TRUE(screen.cell(1, 1).blink);
  screen.setColor(3);
  EXPECT_FALSE(screen.blinking());
}

TEST(TextScreenColour, ClearFillsWithCurrentColoursAndHomesCursor) {
  TextScreen screen;
  screen.writeText("junk");
  screen.setColor(7, 1);
  screen.moveCursor(10, 10);
  screen.clearScreen();
  EXPECT_EQ(screen.rowText(1), blanks(80));
  // The last cell of the screen, to show that the fill reaches the end.
  EXPECT_EQ(screen.cell(25, 80).bg, 1);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorCol(), 1);
}

TEST(TextScreenCursor, MoveIsClampedToTheScreenAndCounted) {
  TextScreen screen;
  screen.moveCursor(1, 1);
  screen.moveCursor(25, 80);
  EXPECT_EQ(screen.offScreenMoves(), 0);
  // Row and column are clamped separately, and a move with both out of range counts once. The two
  // corner moves before it count nothing, so three bad moves give 3.
  screen.moveCursor(0, 99);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorCol(), 80);
  screen.moveCursor(30, -4);
  EXPECT_EQ(screen.cursorRow(), 25);
  EXPECT_EQ(screen.cursorCol(), 1);
  screen.moveCursor(12, 81);
  EXPECT_EQ(screen.offScreenMoves(), 3);
}

}  // namespace
}  // namespace karomatik
