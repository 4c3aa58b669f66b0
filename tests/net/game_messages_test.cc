// The messages of a running game: screen updates copy a screen exactly and refuse anything
// off the screen or out of its colours; tones and keys pass only when the game knows them.
#include "frontends/net/game_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"

namespace karomatik::net {
namespace {

// Sends screens, tones and keys through their encoders and back through the parsers, then feeds
// the parsers bytes no encoder should produce. paintedScreen supplies a screen with varied colours
// and codes, and expectSameCells judges the copies. An update is a difference between two screens,
// with a null first screen standing for a full copy, so it must be applied to a screen equal to
// the one it was made from.
TextScreen paintedScreen() {
  TextScreen screen;
  screen.setColor(14, 1, 3);
  screen.clearScreen();
  screen.moveCursor(25, 75);
  screen.setColor(16 + 4, 2);
  // The explicit length keeps the zero byte, which would otherwise end the literal after one code.
  screen.writeCodes(std::string("\x1b\x00\xff\xdb", 4));
  screen.moveCursor(1, 1);
  screen.writeText("Karomatik");
  return screen;
}

// ASSERT_EQ leaves only this helper at the first differing cell; the calling test runs on.
void expectSameCells(const TextScreen& a, const TextScreen& b) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      ASSERT_EQ(a.cell(row, col), b.cell(row, col)) << row << "," << col;
    }
  }
  EXPECT_EQ(a.border(), b.border());
}

TEST(ScreenUpdate, CopiesEveryCellAndTheBorderThenOnlyWhatChanged) {
  const TextScreen host = paintedScreen();
  TextScreen guest;
  const std::string full = screenUpdate(nullptr, host);
  // A full screen has to fit a link frame, whose cap the oversized case in admission_test.cc
  // passes with 0x4001 = 16385 bytes.
  EXPECT_LT(full.size(), 16U * 1024U);
  ASSERT_TRUE(applyScreenUpdate(full, guest));
  expectSameCells(host, guest);

  TextScreen next = host;
  next.moveCursor(10, 40);
  next.writeText("X");
  next.moveCursor(10, 42);
  next.writeText("Y");
  // Columns 40 and 42 changed, 41 did not. Carrying 41 along costs three bytes, a second run
  // header four: 15 bytes in all against 16 for two runs.
  const std::string step = screenUpdate(&host, next);
  // One run over both cells and the one between: header, border, run header, three cells.
  EXPECT_EQ(step.size(), 2U + 4U + 3U * 3U);
  ASSERT_TRUE(applyScreenUpdate(step, guest));
  expectSameCells(next, guest);
  EXPECT_EQ(screenUpdate(&next, next), "");
}

TEST(ScreenUpdate, RefusesMalformedUpdatesWithoutTouchingTheScreen) {
  const std::string good = screenUpdate(nullptr, paintedScreen());
  auto withByte = [&good](std::size_t at, char value) {
    std::string changed = good;
    changed[at] = value;
    return changed;
  };
  struct Case {
    const char* what;
    std::string update;
  };
  // Layout: kind, border, then runs of a two-byte start, a two-byte count (high byte first) and
  // three bytes a cell. Starts count from 0, so 0x07cf = 1999 is the last cell and 0x07d0 is
  // already off the screen.
  const Case cases[] = {
      {"border 16", withByte(1, 16)},
      {"run starting past the screen", std::string("S\x00\x07\xd0\x00\x01 \x07\x00", 9)},
      {"run running past the screen", std::string("S\x00\x07\xcf\x00\x02 \x07\x00 \x07\x00", 12)},
      {"empty run", std::string("S\x00\x00\x00\x00\x00", 6)},
      {"foreground 16", withByte(2 + 4 + 1, 16)},
      {"background 8 without blink", withByte(2 + 4 + 2, 0x10)},
      {"cut in a cell", good.substr(0, good.size() - 1)},
      {"cut in a run header", std::string("S\x00\x00", 3)},
      {"other kind", withByte(0, 'T')},
  };
  for (const Case& c : cases) {
    TextScreen screen;
    // An update cut in its last cell is valid up to there, so a decoder that wrote cells while
    // still checking would leave traces that the comparison finds.
    const TextScreen before = screen;
    EXPECT_FALSE(applyScreenUpdate(c.update, screen)) << c.what;
    expectSameCells(before, screen);
  }
}

TEST(Tones, PassWithinTheSpeakersRange) {
  EXPECT_EQ(toneOf(toneMessage(Tone{800, 4.5})), (Tone{800, 4.5}));
  EXPECT_FALSE(toneOf(toneMessage(Tone{36, 1})));
  // 60 * 18.2 is 1092 ticks: 1093 is refused, while 1092 itself passes and is shortened.
  EXPECT_FALSE(toneOf(toneMessage(Tone{440, 60 * 18.2 + 1})));
  // A minute's tone from the network plays as long as the game's longest.
  EXPECT_EQ(toneOf(toneMessage(Tone{440, 60 * 18.2})), (Tone{440, kLongestToneTicks}));
  EXPECT_FALSE(toneOf(toneMessage(Tone{800, 4.5}).substr(0, 6)));
}

TEST(Keys, OnlyTheGamesKeysPass) {
  for (const std::string_view key :
       {std::string_view("a"), std::string_view(" "), std::string_view("~"), keys::kEnter,
        keys::kEsc, keys::kBackspace, keys::kUp, keys::kDown, keys::kLeft, keys::kRight,
        keys::kF1}) {
    EXPECT_EQ(keyOf(keyMessage(key)), std::string(key));
    // Every key's message has one length, so its sealed frame tells nothing of the key.
    EXPECT_EQ(keyMessage(key).size(), keyMessage("a").size());
  }
  for (const std::string_view key :
       {std::string_view(""), std::string_view("ab"), std::string_view("\x7f"),
        std::string_view("\x03"), std::string_view("\x1b[A"), std::string_view("\0\x3c", 2),
        std::string_view("\xa8")}) {
    EXPECT_FALSE(isGameKey(key));
    // Put together by hand as kind, length and key, so that the parser itself is tested on keys
    // outside the game's set.
    EXPECT_FALSE(keyOf(std::string("K").append(1, static_cast<char>(key.size())).append(key)));
  }
  // In turn: a stray byte after the key, a three-letter key, an empty key, and 'a' (97) where the
  // length belongs. "abc" is a separate literal because its letters are hex digits and would
  // extend the \x03 escape.
  for (const std::string& forged : {std::string("K\x01a\x01", 4),
                                    std::string("K\x03"
                                                "abc",
                                                5),
                                    std::string("K\x00\x00\x00", 4), std::string("Ka", 2)}) {
    EXPECT_FALSE(keyOf(forged)) << forged;
  }
}

}  // namespace
}  // namespace karomatik::net
