/*
 * Checks how a finished game is decided and shown: a draw changes only row 25, while a win frames
 * the winner's lines, makes the target blink and plays the fanfare. A full board goes through the
 * rules, which log events that showEvents then draws; a win by the target is drawn by calling
 * showWin directly. The tests save parts of the screen beforehand, because what the result must
 * leave alone matters as much as what it draws.
 */
#include "present/result_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/turn.h"
#include "support/board_builder.h"
#include "support/game_fixture.h"
#include "support/game_texts.h"

namespace karomatik {
namespace {

using testing::GameFixture;
using testing::kFanfare;
using testing::kFullBoard;
using testing::pictureOf;
using testing::pictureOnScreen;

TEST(FullBoardWinner, TheHigherScoreWinsAndEqualScoresDraw) {
  const struct {
    // Winner 0 stands for a draw, including the one without any squares.
    int score1, score2, winner;
  } rows[] = {{0, 0, 0}, {3, 3, 0}, {2, 1, 1}, {1, 2, 2}, {0, 4, 2}};
  for (const auto& row : rows) {
    Position position;
    position.scores[1] = row.score1;
    position.scores[2] = row.score2;
    EXPECT_EQ(fullBoardWinner(position), row.winner) << row.score1 << ":" << row.score2;
  }
}

// The result of a full board as the turn shows it: decided by the rules, drawn from the events.
void decideTheFullBoard(GameFixture& f) {
  // A failed ASSERT returns from this helper only, and the calling test goes on. It also needs a
  // function that returns void.
  ASSERT_EQ(decideIfBoardFull(f.state(), &f.game.events), Outcome::decided);
  showEvents(f.game);
}

TEST(ResultScreen, ADrawShowsTheMessageOnRow25AndNothingElse) {
  for (const int score : {0, 2}) {
    SCOPED_TRACE(score);
    // The target 5 lies above both scores, so nobody has reached it and the full board alone ends
    // the game.
    GameFixture f(5, kFullBoard);
    f.state().scores[1] = score;
    f.state().scores[2] = score;
    std::vector<std::string> before;
    for (int row = 1; row <= 24; ++row) before.push_back(f.screen().rowText(row));
    decideTheFullBoard(f);

    // The message ends in column 69 and 11 blanks fill the row to column 80, so the usual line
    // about the <ESC> key is wiped out completely.
    EXPECT_EQ(f.screen().rowText(25),
              "Dieses Spiel ging unentschieden aus.        Bitte eine Taste drücken." +
                  std::string(11, ' '));
    EXPECT_EQ(f.screen().cell(25, 1).fg, 12);
    EXPECT_EQ(f.screen().cell(25, 69).fg, 12);
    EXPECT_EQ(f.screen().cell(25, 69).bg, 1);
    // No repaint, no frame, no tone: rows 1 to 24 are as the game left them.
    for (int row = 1; row <= 24; ++row) EXPECT_EQ(f.screen().rowText(row), before[row - 1]);
    EXPECT_TRUE(f.console.tones().empty());
    EXPECT_EQ(f.screen().scrollCount(), 0);
  }
}

TEST(ResultScreen, AWinFramesTheWinnersLineBlinksTheTargetAndPlaysTheFanfare) {
  const struct {
    const char* name;
    int winner;
    int score1, score2;
    bool fullBoard;
  } rows[] = {{"player 1 by the target", 1, 4, 2, false},
              {"player 2 on a full board by scores", 2, 1, 3, true}};
  // Player 1 has reached the target 4. Player 2 wins with 3 squares, below the target, because the
  // board is full and his score is higher.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    GameFixture f(4, kFullBoard);
    f.state().scores[1] = row.score1;
    f.state().scores[2] = row.score2;
    // Rows 8 and 13 are where the held extras of players 1 and 2 stand. Filling them with X makes
    // it visible that the loser's row is blanked and the winner's is overwritten by the lower edge
    // of the frame.
    for (const int held : {8, 13}) {
      f.console.moveCursor(held, 43);
      f.console.writeText(std::string(34, 'X'));
    }
    std::vector<std::string> bottom;
    // Rows 21 to 25 keep what the last turn left there (beside the board's last field row).
    const auto bottomRow = [&f](int r) { return f.screen().textAt(r, r == 21 ? 40 : 1, 80); };
    for (int r = 21; r <= 25; ++r) bottom.push_back(bottomRow(r));
    // The score line of a player is in row 5 times his number, and 14 columns hold a text such as
    // "Spieler 2 :  0".
    const std::string loserPanel = f.screen().textAt(5 * opponentOf(row.winner), 43, 14);
    if (row.fullBoard) {
      decideTheFullBoard(f);
    } else {
      showWin(f.console, ScreenStyle{}, f.state(), row.winner);
    }

    const TextScreen& screen = f.screen();
    // The frame spans the rows t - 1 to t + 3: 4 to 8 for player 1 and 9 to 13 for player 2.
    const int t = 5 * row.winner;
    const std::string name = row.winner == 1 ? "Anna" : "Bert";
    const std::string tail(9, ' ');
    // The frame is 30 columns wide from column 42, and the 9 blanks behind it reach column 80, so
    // nothing of the old text may remain beside it.
    EXPECT_EQ(screen.textAt(t - 1, 42, 39), "╔════════════════════════════╗" + tail);
    EXPECT_EQ(screen.textAt(t, 42, 39),
              "║Spieler " + std::to_string(row.winner) + " : Sieger          ║" + tail);
    EXPECT_EQ(screen.textAt(t + 1, 42, 39), "║                            ║" + tail);
    EXPECT_EQ(screen.textAt(t + 2, 42, 39),
              "║" + name + std::string(28 - name.size(), ' ') + "║" + tail);
    EXPECT_EQ(screen.textAt(t + 3, 42, 39), "╚════════════════════════════╝" + tail);
    EXPECT_EQ(screen.cell(t - 1, 42).fg, 15);
    EXPECT_EQ(screen.cell(t, 60).fg, 15);
    EXPECT_EQ(screen.cell(t + 2, 43).fg, 2 * row.winner);  // the name keeps its colour
    // The other player's held extra is blanked, his score line left alone.
    const int otherHeld = row.winner == 1 ? 13 : 8;
    EXPECT_EQ(screen.textAt(otherHeld, 43, 34), std::string(34, ' '));
    EXPECT_EQ(screen.textAt(5 * opponentOf(row.winner), 43, 14), loserPanel);

    EXPECT_EQ(screen.textAt(2, 43, 27), "Zu erreichender Score :   4");
    for (int col = 67; col <= 69; ++col) {
      EXPECT_TRUE(screen.cell(2, col).blink) << col;
      EXPECT_EQ(screen.cell(2, col).fg, 15) << col;
    }
    // Column 66 is the blank before the number; only the three columns of the target may blink.
    EXPECT_FALSE(screen.cell(2, 66).blink);
    EXPECT_EQ(pictureOnScreen(screen), pictureOf(f.state().board));
    for (int r = 21; r <= 25; ++r) EXPECT_EQ(bottomRow(r), bottom[r - 21]) << r;
    EXPECT_EQ(f.console.tones(), kFanfare);
    EXPECT_EQ(screen.scrollCount(), 0);
  }
}

}  // namespace
}  // namespace karomatik
