// What a guest's page reads off the host's screens agrees with the session that drew them:
// one seed played at one keyboard to its result, every screen read as the guest reads it,
// but for what the screen hides (the fields under the cursor, the winner's score).
#include "frontends/web/online/screen_status.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "frontends/web/online/screen_cursor.h"
#include "frontends/web/web_game.h"
#include "present/board_geometry.h"
#include "session/game_state.h"

namespace karomatik::web {
namespace {

class ReadScreens : public ::testing::Test {
 protected:
  // Pralk is offered an extra at every turn at this seed (as in the local page's tap test).
  ReadScreens() : game("17:05:52", {}) { check("the title"); }

  void press(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      ASSERT_TRUE(game.press(name)) << name;
      check(name);
    }
  }
  // The reading of the screen now against the session's own state.
  void check(const std::string& after) {
    SCOPED_TRACE("after " + after);
    const ScreenStatus& status = reader.read(game.screen());
    const WordsOfGame& read = status.game;
    EXPECT_EQ(read.helpShown, game.helpShown());
    EXPECT_EQ(read.topic, static_cast<int>(game.topic()));
    if (game.topic() < HelpTopic::move || game.helpShown()) return;
    const GameState& state = game.state();
    EXPECT_EQ(read.currentPlayer, state.currentPlayer);
    // The winner's frame covers his score.
    if (game.topic() != HelpTopic::result) {
      EXPECT_EQ(read.scores, state.scores);
    }
    EXPECT_EQ(read.target, state.targetScore);
    EXPECT_EQ(status.names, state.playerNames);
    // The cursor where the screen shows one (not during the extra question, nor on the
    // result).
    if (readCursor(game.screen()).shown) {
      ++cursorsRead;
      EXPECT_EQ(read.cursor, cursorField(state));
    }
    // Every field but those under the cursor, which hides them.
    const std::optional<ShownCursor> cursor = readCursor(game.screen()).shown;
    forEachField([&read, &state, &cursor](Field field) {
      const bool hidden = cursor && field.row - cursor->field.row >= 0 &&
                          field.row - cursor->field.row <= (cursor->block ? 1 : 0) &&
                          field.col - cursor->field.col >= 0 &&
                          field.col - cursor->field.col <= (cursor->block ? 1 : 0);
      if (!hidden) {
        EXPECT_EQ(read.board[field], state.board[field]) << field.row << "," << field.col;
      }
    });
  }
  // Declines an extra offered, walks the cursor to `to` (round the edges) and claims it.
  void claim(Field to) {
    if (game.extraQuestionAsked()) press({"n"});
    const Field at = cursorField(game.state());
    for (int row = at.row; row != to.row; row = row % kBoardSize + 1) press({"Down"});
    for (int col = at.col; col != to.col; col = col % kBoardSize + 1) press({"Right"});
    press({"Enter"});
  }

  WebGame game;
  ScreenStatusReader reader;
  int cursorsRead = 0;
};

TEST_F(ReadScreens, EveryScreenOfAGameReadsAsTheSessionHoldsIt) {
  press({"Space", "A", "n", "n", "a", "Enter", "P", "r", "a", "l", "k", "Enter", "Right", "Right",
         "F1", "Enter", "Enter"});
  for (const auto [annaCol, pralkRow, pralkCol] :
       {std::array{1, 1, 1}, {2, 1, 2}, {3, 2, 1}, {4, 2, 2}}) {
    claim({9, annaCol});
    claim({pralkRow, pralkCol});
  }
  claim({9, 5});
  ASSERT_TRUE(game.extraQuestionAsked());
  press({"F1", "Enter", "j"});
  press({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"});
  // On to the end, each claim on the first empty field.
  for (int turn = 0; turn < 200 && game.topic() != HelpTopic::result; ++turn) {
    Field free{0, 0};
    forEachField([this, &free](Field field) {
      if (free.row == 0 && game.state().board[field] == 0) free = field;
    });
    claim(free);
  }
  EXPECT_EQ(game.topic(), HelpTopic::result);
  EXPECT_GT(cursorsRead, 50);
}

TEST(ReadScreen, AScreenTheGuestDoesNotKnowHasNoTopic) {
  TextScreen screen;
  screen.clearScreen();
  screen.moveCursor(12, 30);
  screen.writeText("Verbindung wird aufgebaut");
  ScreenStatusReader reader;
  EXPECT_EQ(reader.read(screen).game.topic, -1);
  EXPECT_FALSE(reader.status().game.helpShown);
}

}  // namespace
}  // namespace karomatik::web
