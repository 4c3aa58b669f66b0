/*
 * Checks the panel that lists the extras and the question whether to use the held one, both read
 * back from the fake console's screen. Scripted keys drive offerExtra, which moves the held extra
 * to the active place on yes and leaves both alone on no. The tests look at text, colours, game
 * state and the number of unread keys together.
 */
#include "scoring/extras_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "game/extra_names.h"
#include "support/fake_console.h"

namespace karomatik {
namespace {

// It has 39 characters, hence the 39 cells read from column 2; its size in bytes is larger, as the
// ö takes two in UTF-8.
constexpr std::string_view kQuestion = "Möchten Sie Ihr Extra jetzt einsetzen ?";

struct ExtraPanelTest : ::testing::Test {
  testing::FakeConsole console;
  Game game{console};
  ExtraPanelTest() {
    console.setColor(7, 1);
    console.clearScreen();
    game.state.currentPlayer = 1;
  }
  [[nodiscard]] std::string text(int row, int col, int length) const {
    return console.screen().textAt(row, col, length);
  }
  // The foreground colour when every cell of the run has the same one on blue, else -1.
  [[nodiscard]] int colourOf(int row, int col, int length) const {
    // The first cell sets the colour that the others must match, and its own background is checked
    // in the loop. The length must be at least 1, or nothing is compared.
    const Cell& first = console.screen().cell(row, col);
    for (int c = col; c < col + length; ++c) {
      const Cell& cell = console.screen().cell(row, c);
      if (cell.fg != first.fg || cell.bg != 1) return -1;
    }
    return first.fg;
  }
};

TEST_F(ExtraPanelTest, ShowsHeldExtrasOfBothAndActiveExtraOfCurrentPlayer) {
  game.state.heldExtra[1] = 3;
  game.state.heldExtra[2] = 0;
  game.state.activeExtra[1] = 0;
  game.state.activeExtra[2] = 8;
  showExtras(game);
  EXPECT_EQ(text(8, 43, 34), extraName(3));
  EXPECT_EQ(colourOf(8, 43, 34), 10);
  EXPECT_EQ(text(13, 43, 34), extraName(0));
  EXPECT_EQ(colourOf(13, 43, 34), 12);
  EXPECT_EQ(text(22, 43, 34), kNoActiveExtra);
  EXPECT_EQ(colourOf(22, 43, 34), 10);
  // The text takes columns 43 to 76, so the last four columns of the row must stay blank.
  EXPECT_EQ(text(22, 77, 4), "    ");

  game.state.currentPlayer = 2;
  showExtras(game);
  EXPECT_EQ(text(22, 43, 34), extraName(8));
  EXPECT_EQ(colourOf(22, 43, 34), 12);
  EXPECT_EQ(console.screen().scrollCount(), 0);
}

TEST_F(ExtraPanelTest, NoHeldExtraMeansNoQuestionAndNoKeyRead) {
  console.pressKey("j");
  offerExtra(game);
  // The waiting "j" would have been a yes, so it must still be unread.
  EXPECT_EQ(console.keysLeft(), 1u);
  EXPECT_EQ(text(23, 1, 80), std::string(80, ' '));
  EXPECT_EQ(game.state.activeExtra[1], 0);
}

TEST_F(ExtraPanelTest, QuestionStandsOnRow23UntilAnswered) {
  game.state.currentPlayer = 2;
  game.state.heldExtra[2] = 5;
  // With no key scripted, the first read throws and freezes the screen while the question stands.
  EXPECT_THROW(offerExtra(game), testing::KeyScriptExhausted);
  EXPECT_EQ(text(23, 2, 39), kQuestion);
  EXPECT_EQ(colourOf(23, 2, 39), 3);
}

TEST_F(ExtraPanelTest, OnlyJAndNAnswerTheQuestion) {
  struct Row {
    std::string_view answer;
    int held;
    int active;
  };
  const Row rows[] = {{"J", 0, 5}, {"j", 0, 5}, {"N", 5, 2}, {"n", 5, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.answer));
    game.state.currentPlayer = 2;
    game.state.heldExtra[2] = 5;
    game.state.activeExtra[2] = 2;  // an earlier extra still active is replaced on yes
    console.pressKeys({keys::kEsc, keys::kEnter, keys::kUp, keys::kLeft, "a", "y", "1", " "});
    console.pressKey(row.answer);
    offerExtra(game);
    // All eight other keys and the answer were read, so none of the eight ended the question
    // early.
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(game.state.heldExtra[2], row.held);
    EXPECT_EQ(game.state.activeExtra[2], row.active);
    EXPECT_EQ(text(23, 1, 80), std::string(80, ' ')) << "the question is cleared";
    EXPECT_EQ(text(13, 43, 34), extraName(row.held));
    EXPECT_EQ(colourOf(13, 43, 34), 12);
    EXPECT_EQ(text(22, 43, 34), extraName(row.active));
    EXPECT_EQ(colourOf(22, 43, 34), 12);
  }
}

}  // namespace
}  // namespace karomatik
