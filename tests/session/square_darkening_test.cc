#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "console/keys.h"
#include "present/board_paint.h"
#include "support/board_builder.h"
#include "support/game_fixture.h"

namespace karomatik {
namespace {

using testing::beepCount;
using testing::GameFixture;
using testing::normalizedPicture;
using testing::pictureOf;
using testing::pictureOnScreen;
using testing::withHighlight;

// Two squares of player 2 side by side at (1, 1) and (1, 3), one of player 1 at (4, 1), and
// blocks that are not four bright fields of player 2: with an empty, a dark, a foreign field.
constexpr std::string_view kBoard = R"(
    bbbb.....
    bbbb.....
    .........
    aa.bb.bb.
    aa.b2.ba.
    .........
    .........
    .........
    ........2)";

// The length is given because the key begins with a zero byte: built from the bare literal, the
// view would be empty.
constexpr std::string_view kF1{"\0\x3b", 2};

struct BlockFixture : GameFixture {
  explicit BlockFixture(int target = 10) : GameFixture(target, kBoard) {
    state().currentPlayer = 2;
    state().activeExtra[2] = Extra::darkenSquare;
    state().cursorRow = 1;
    state().cursorCol = 1;
    repaintBoard(console, ScreenStyle{}, state().board);
  }
  // The block of the active extra, up to the move.
  Outcome chooseSquare() {
    return testing::playFrom(game, console, TurnStep::activeExtra, testing::atTheMove);
  }
  // The board on the screen with the block at `topLeft` highlighted.
  [[nodiscard]] std::string withBlock(Field topLeft) const {
    std::string picture = pictureOf(game.state.board);
    for (const Field field : blockFields(topLeft))
      picture = withHighlight(std::move(picture), field);
    return picture;
  }
};

// The block reaches one field beyond its top-left field, so 8 is the last valid row and column on
// the nine-by-nine board. Wrapping stays in its own axis: Left from (1, 1) gives (1, 8), with the
// row unchanged.
TEST(DarkenBrightSquare, TheBlockWrapsWithinRowsAndColumnsOneToEight) {
  const struct {
    const char* name;
    Field start;
    std::string_view key;
    Field end;
  } rows[] = {
      {"left from column 1", {1, 1}, keys::kLeft, {1, 8}},
      {"right from column 8", {3, 8}, keys::kRight, {3, 1}},
      {"up from row 1", {1, 5}, keys::kUp, {8, 5}},
      {"down from row 8", {8, 2}, keys::kDown, {1, 2}},
      {"right in the middle", {4, 4}, keys::kRight, {4, 5}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    BlockFixture f;
    f.state().cursorRow = row.start.row;
    f.state().cursorCol = row.start.col;
    f.console.pressKeys({row.key});
    EXPECT_THROW((void)f.chooseSquare(), testing::KeyScriptExhausted);
    EXPECT_EQ(cursorField(f.state()), row.end);
    EXPECT_EQ(pictureOnScreen(f.screen()), f.withBlock(row.end));
  }
}

TEST(DarkenBrightSquare, EnterOnAnyOtherBlockBeepsAndChangesNothing) {
  BlockFixture f;
  const Board before = f.game.state.board;
  // The block at (4, 4) holds a dark field, the one at (4, 7) a bright field of player 1, the
  // one at (4, 1) is player 1's square and the one at (2, 4) holds empty fields. Keys that
  // steer no block (a letter, Backspace, F1) do nothing.
  f.console.pressKeys({keys::kDown,  keys::kDown,  keys::kDown,  keys::kRight, keys::kRight,
                       keys::kRight, keys::kEnter, keys::kRight, keys::kRight, keys::kRight,
                       keys::kEnter, keys::kLeft,  keys::kLeft,  keys::kLeft,  keys::kLeft,
                       keys::kLeft,  keys::kLeft,  keys::kEnter, "a",          keys::kBackspace,
                       kF1,          keys::kUp,    keys::kUp,    keys::kRight, keys::kRight,
                       keys::kRight, keys::kEnter});
  EXPECT_THROW((void)f.chooseSquare(), testing::KeyScriptExhausted);
  // The block goes down to (4, 1), then to (4, 4), (4, 7), back to (4, 1) and up to (2, 4), with
  // one beep for each of the four Enters.
  EXPECT_EQ(beepCount(f.console), 4);
  EXPECT_EQ(cursorField(f.state()), (Field{2, 4}));
  EXPECT_EQ(pictureOf(f.game.state.board), pictureOf(before));
  EXPECT_EQ(pictureOnScreen(f.screen()), f.withBlock({2, 4})) << "the block stays highlighted";
  EXPECT_EQ(f.state().activeExtra[2], Extra::darkenSquare);
}

// Darkening (1, 2) to (2, 3) makes four dark fields of player 2, which score and turn bright
// again, so the block itself looks untouched. The picture changes at the corners (3, 1) and (3,
// 4); the other two corners lie above the board.
TEST(DarkenBrightSquare, ABlockAcrossTwoSquaresIsDarkenedAndScoresAtOnce) {
  BlockFixture f;
  f.console.pressKeys({keys::kRight, keys::kEnter});
  EXPECT_EQ(f.chooseSquare(), Outcome::goesOn);
  EXPECT_EQ(f.state().scores[2], 1);
  EXPECT_EQ(f.state().activeExtra[2], Extra::none);
  EXPECT_EQ(cursorField(f.state()), (Field{1, 2})) << "the move starts at the block";
  const std::string after = normalizedPicture(R"(
    bbbb.....
    bbbb.....
    2..2.....
    aa.bb.bb.
    aa.b2.ba.
    .........
    .........
    .........
    ........2)");
  EXPECT_EQ(pictureOf(f.game.state.board), after);
  EXPECT_EQ(pictureOnScreen(f.screen()), after);
  EXPECT_EQ(beepCount(f.console), 0);
}

// Esc returns goesOn just as a scored square does; what tells the two apart is activeExtra, which
// Esc keeps and a scored square clears.
TEST(DarkenBrightSquare, EscLeavesBoardAndExtraAndRemovesTheHighlight) {
  BlockFixture f;
  const std::string row23 = f.screen().rowText(23);
  const std::string row25 = f.screen().rowText(25);
  f.console.pressKeys({keys::kDown, keys::kEsc});
  EXPECT_EQ(f.chooseSquare(), Outcome::goesOn);
  EXPECT_EQ(f.state().activeExtra[2], Extra::darkenSquare);
  EXPECT_EQ(cursorField(f.state()), (Field{2, 1}));
  EXPECT_EQ(pictureOnScreen(f.screen()), pictureOf(f.game.state.board));
  EXPECT_EQ(pictureOf(f.game.state.board), normalizedPicture(kBoard));
  EXPECT_EQ(f.screen().rowText(23), row23) << "no prompt";
  EXPECT_EQ(f.screen().rowText(25), row25);
}

TEST(DarkenBrightSquare, TheDarkenedSquareCanWinTheGame) {
  BlockFixture f(1);
  f.console.pressKeys({keys::kEnter});
  EXPECT_EQ(f.chooseSquare(), Outcome::decided);
  EXPECT_EQ(f.state().scores[2], 1);
  // Player 2's line starts at column 43 with twelve characters of name and colon, so the word
  // begins at column 55.
  EXPECT_EQ(f.screen().textAt(10, 55, 6), "Sieger");
}

}  // namespace
}  // namespace karomatik
