// A guest's taps: the keys they stand for, read off the screen alone, act as the local page's
// taps do, checked by playing one seed twice, once tapped as the local page taps and once
// given the guest's keys.
#include "frontends/web/online/guest_taps.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "frontends/web/web_game.h"
#include "present/board_paint.h"

namespace karomatik::web {
namespace {

using Keys = std::vector<std::string>;

class TappingGuest : public ::testing::Test {
 protected:
  // Pralk is offered an extra at every turn at this seed (as in the local page's tap test).
  TappingGuest() : local("17:05:52", {}), guest("17:05:52", {}) {}

  void press(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      ASSERT_TRUE(local.press(name)) << name;
      ASSERT_TRUE(guest.press(name)) << name;
    }
  }
  // The same tap on both; they look the same after it. (A cursor walked by keys leaves blue
  // blocks on the blue board where one set by a tap leaves spaces.)
  void tap(int row, int col) {
    local.tap(row, col);
    for (const std::string& name : taps.keysFor(guest.screen(), row, col)) (void)guest.press(name);
    for (int r = 1; r <= kScreenRows; ++r) {
      for (int c = 1; c <= kScreenCols; ++c) {
        ASSERT_EQ(looks(guest.screen().cell(r, c)), looks(local.screen().cell(r, c)))
            << "tap at " << row << "," << col << ": cell " << r << "," << c << "\n"
            << guest.screen().rowText(r) << "\n"
            << local.screen().rowText(r);
      }
    }
  }
  // What a cell shows: a full block its foreground, a space its background, others themselves.
  static std::array<int, 3> looks(const Cell& cell) {
    if (cell.code == kFullBlockCode) return {' ', cell.fg, cell.fg};
    if (cell.code == ' ') return {' ', cell.bg, cell.bg};
    return {cell.code, cell.fg, cell.bg};
  }
  void tapField(int row, int col) { tap(fieldScreenRow({row, col}), fieldScreenCol({row, col})); }
  // Declines the extra where one is offered (a tap on the board while it is asked does
  // nothing), then claims by two taps, the first on the frame line above the field.
  void claim(int row, int col) {
    if (local.extraQuestionAsked()) {
      ++questions;
      tapField(row, col);
      ASSERT_TRUE(local.extraQuestionAsked()) << "a tap answered the extra question";
      press({"n"});
    }
    tap(fieldScreenRow({row, col}) - 1, fieldScreenCol({row, col}) + 1);
    tapField(row, col);
  }

  WebGame local;
  WebGame guest;
  GuestTaps taps;
  int questions = 0;
};

TEST_F(TappingGuest, WalkClaimPickAndEnterAsTheLocalPagesTaps) {
  tap(12, 40);  // the title
  press({"A", "n", "n", "a", "Enter", "P", "r", "a", "l", "k", "Enter", "Right", "Right"});
  tap(12, 40);  // the target, 3
  ASSERT_NE(local.screen().rowText(2).find("Zu erreichender Score :   3"), std::string::npos);
  for (const auto [annaCol, pralkRow, pralkCol] :
       {std::array{1, 1, 1}, {2, 1, 2}, {3, 2, 1}, {4, 2, 2}}) {
    claim(9, annaCol);
    tap(1, 40);  // beside the board: nothing
    tap(12, 60);
    claim(pralkRow, pralkCol);
  }
  claim(9, 5);
  ASSERT_GT(questions, 0);
  ASSERT_TRUE(local.extraQuestionAsked());
  press({"j"});
  ASSERT_NE(local.screen().rowText(23).find("gewünschte Feld"), std::string::npos);
  tapField(9, 1);  // the field the extra takes, picked by taps like a claim
  tapField(9, 1);
  EXPECT_EQ(local.screen().rowText(23).find("gewünschte Feld"), std::string::npos);
  EXPECT_EQ(local.screen().cell(fieldScreenRow({9, 1}), fieldScreenCol({9, 1})).fg, 14);
}

// A screen with the yellow cursor painted on it: a field, or the four of a block.
TextScreen withCursor(std::initializer_list<Field> lit) {
  TextScreen screen;
  screen.setColor(1, 0);
  screen.clearScreen();
  for (const Field field : lit) {
    screen.setColor(14);
    screen.moveCursor(fieldScreenRow(field), fieldScreenCol(field));
    screen.writeText("███");
  }
  return screen;
}

// The keys for a tap on `screen` from fresh taps: no walk under way.
std::vector<std::string> keysForTap(const TextScreen& screen, Field field) {
  return GuestTaps().keysFor(screen, fieldScreenRow(field), fieldScreenCol(field));
}

TEST(GuestTapKeys, TheBlockCursorStopsAtItsLastPlaceAndNoCursorIsEnter) {
  const TextScreen block = withCursor({{7, 3}, {7, 4}, {8, 3}, {8, 4}});
  EXPECT_EQ(keysForTap(block, {9, 9}), (Keys{"Down", "Right", "Right", "Right", "Right", "Right"}));
  EXPECT_EQ(keysForTap(block, {8, 4}), (Keys{"Down", "Right"}));
  EXPECT_EQ(keysForTap(block, {7, 3}), Keys{"Enter"});
  EXPECT_EQ(keysForTap(withCursor({{5, 5}}), {2, 9}),
            (Keys{"Up", "Up", "Up", "Right", "Right", "Right", "Right"}));
  EXPECT_EQ(GuestTaps().keysFor(withCursor({{5, 5}}), 1, 40), Keys{}) << "beside the board";
  EXPECT_EQ(GuestTaps().keysFor(withCursor({}), 12, 40), Keys{"Enter"});
  // Two lit fields that are no block: no cursor the guest could walk from.
  EXPECT_EQ(keysForTap(withCursor({{1, 1}, {9, 9}}), {1, 1}), Keys{});
}

// Taps faster than the host answers: the next walk starts where the keys under way end.
TEST(GuestTapKeys, AWalkUnderWayIsGoneOnFrom) {
  GuestTaps taps;
  const auto tap = [&taps](const TextScreen& screen, Field field) {
    return taps.keysFor(screen, fieldScreenRow(field), fieldScreenCol(field));
  };
  EXPECT_EQ(tap(withCursor({{5, 5}}), {8, 5}), (Keys{"Down", "Down", "Down"}));
  EXPECT_EQ(tap(withCursor({{5, 5}}), {8, 5}), Keys{"Enter"}) << "a second tap before any answer";
  EXPECT_EQ(tap(withCursor({{5, 5}}), {8, 5}), (Keys{"Down", "Down", "Down"}));
  EXPECT_EQ(tap(withCursor({{6, 5}}), {8, 7}), (Keys{"Right", "Right"})) << "half way there";
  EXPECT_EQ(tap(withCursor({{8, 6}}), {7, 7}), (Keys{"Up"})) << "on the second walk's way";
  // The cursor off the way: something else moved it (another turn), the screen counts again.
  EXPECT_EQ(tap(withCursor({{1, 1}}), {1, 2}), (Keys{"Right"}));
  EXPECT_EQ(tap(withCursor({{1, 2}}), {1, 2}), Keys{"Enter"}) << "the walk arrived";
}

}  // namespace
}  // namespace karomatik::web
