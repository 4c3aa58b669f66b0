// The extra panel and the question whether to use the held extra.
#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "present/extra_names.h"
#include "present/extras_panel.h"
#include "support/fake_console.h"
#include "support/game_texts.h"
#include "support/step_runner.h"

namespace karomatik {
namespace {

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
  // The turn's start, its offer if any, up to the question after it.
  void offer() { (void)testing::playFrom(game, console, TurnStep::start, testing::afterTheOffer); }
  // The foreground colour when every cell of the run has the same one on blue, else -1.
  [[nodiscard]] int colourOf(int row, int col, int length) const {
    const Cell& first = console.screen().cell(row, col);
    for (int c = col; c < col + length; ++c) {
      const Cell& cell = console.screen().cell(row, c);
      if (cell.fg != first.fg || cell.bg != 1) return -1;
    }
    return first.fg;
  }
};

TEST_F(ExtraPanelTest, ShowsHeldExtrasOfBothAndActiveExtraOfCurrentPlayer) {
  // Player 2's active extra is set although player 1 is to move: row 22 has to ignore it and say
  // that none is active, since it follows currentPlayer, while rows 8 and 13 show the held extras
  // of both.
  game.state.heldExtra[1] = Extra::takeOpponentField;
  game.state.heldExtra[2] = Extra::none;
  game.state.activeExtra[1] = Extra::none;
  game.state.activeExtra[2] = Extra::darkenSquare;
  showExtras(console, game.state);
  EXPECT_EQ(text(8, 43, 34), extraName(Extra::takeOpponentField));
  EXPECT_EQ(colourOf(8, 43, 34), 10);
  EXPECT_EQ(text(13, 43, 34), extraName(Extra::none));
  EXPECT_EQ(colourOf(13, 43, 34), 12);
  EXPECT_EQ(text(22, 43, 34), kNoActiveExtra);
  EXPECT_EQ(colourOf(22, 43, 34), 10);
  // The text's 34 cells from column 43 end at column 76, so columns 77 to 80 must stay blank.
  EXPECT_EQ(text(22, 77, 4), "    ");

  // The screen is not cleared in between, so the second painting has to cover player 1's text in
  // row 22 over its full width; a leftover letter would fail the 34-cell comparison.
  game.state.currentPlayer = 2;
  showExtras(console, game.state);
  EXPECT_EQ(text(22, 43, 34), extraName(Extra::darkenSquare));
  EXPECT_EQ(colourOf(22, 43, 34), 12);
  EXPECT_EQ(console.screen().scrollCount(), 0);
}

TEST_F(ExtraPanelTest, NoHeldExtraMeansNoQuestionAndNoKeyRead) {
  // The key is bait: had the offer asked and read it, none would be left and the count below would
  // be 0 instead of 1.
  console.pressKey("j");
  offer();
  EXPECT_EQ(console.keysLeft(), 1u);
  EXPECT_EQ(text(23, 1, 80), std::string(80, ' '));
  EXPECT_EQ(game.state.activeExtra[1], Extra::none);
}

TEST_F(ExtraPanelTest, QuestionStandsOnRow23UntilAnswered) {
  game.state.currentPlayer = 2;
  game.state.heldExtra[2] = Extra::takeRandomFields;
  // No key is scripted, so the first wait for an answer throws, which freezes the screen with the
  // question still standing for the checks that follow.
  EXPECT_THROW(offer(), testing::KeyScriptExhausted);
  EXPECT_EQ(text(23, 2, 39), testing::kExtraQuestion);
  EXPECT_EQ(colourOf(23, 2, 39), 3);
}

TEST_F(ExtraPanelTest, OnlyJAndNAnswerTheQuestion) {
  struct Row {
    std::string_view answer;
    Extra held;
    Extra active;
  };
  constexpr Extra kEight = Extra::darkenSquare;
  constexpr Extra kTwo = Extra::darkenTwoFields;
  // Each row gives the state expected after its answer. Yes moves the held extra into the active
  // place and leaves none held; no keeps both as they were.
  const Row rows[] = {{"J", Extra::none, kEight},
                      {"j", Extra::none, kEight},
                      {"N", kEight, kTwo},
                      {"n", kEight, kTwo}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.answer));
    // All rows share one fixture, so player and extras are set again each time; otherwise the "j"
    // row would start with no held extra and get no question.
    game.state.currentPlayer = 2;
    game.state.heldExtra[2] = kEight;
    game.state.activeExtra[2] = kTwo;  // an earlier extra still active is replaced on yes
    // These eight keys must be read and passed over. If one of them answered the question, the
    // offer would end early and leave keys in the script, so keysLeft being 0 proves that the
    // ninth key decided.
    console.pressKeys({keys::kEsc, keys::kEnter, keys::kUp, keys::kLeft, "a", "y", "1", " "});
    console.pressKey(row.answer);
    offer();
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
