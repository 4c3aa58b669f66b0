/*
 * Ends a game: the scores of a full board, or the caller, settle the winner, endGame shows a draw
 * line or the winner's frame, waits for a key and throws GameOver. Neither endGame nor
 * endOnFullBoard returns normally, so code placed after a call to them does not run.
 */
#include "game/game_end.h"

#include <cassert>
#include <string_view>

#include "board/board_paint.h"

namespace karomatik {
namespace {

constexpr std::string_view kDrawMessage =
    "Dieses Spiel ging unentschieden aus.        Bitte eine Taste drücken.";
constexpr std::string_view kHeldExtraBlank = "                                  ";

void showDraw(Game& game) {
  Console& console = game.console;
  console.moveCursor(25, 1);
  console.setColor(12);
  // Row 25 takes no line end: one there would scroll the screen.
  console.writeText(kDrawMessage);
}

// The white frame around the winner's "Spieler" line, from row t - 1 to t + 3.
void drawWinnerFrame(Game& game, int winner) {
  Console& console = game.console;
  // Player 1 gives t = 5 and a frame on rows 4 to 8, player 2 gives t = 10 and rows 9 to 13.
  const int t = 5 * winner;
  console.writeLineAt(t - 1, 42, "╔════════════════════════════╗");
  console.writeLineAt(t, 42, "║");
  // Starts at column 55, so that columns 43 to 54 keep the text already on this row.
  console.writeLineAt(t, 55, "Sieger          ║");
  console.writeLineAt(t + 1, 42, "║                            ║");
  console.writeLineAt(t + 2, 42, "║");
  console.writeLineAt(t + 2, 71, "║");
  console.writeLineAt(t + 3, 42, "╚════════════════════════════╝");
}

void showWin(Game& game, int winner) {
  Console& console = game.console;
  repaintBoard(game);
  // Comes before the frame, whose bottom edge lies on row 8 or 13 and would be wiped by these
  // blanks.
  for (const int row : {8, 13}) console.writeLineAt(row, 43, kHeldExtraBlank);
  console.setColor(15);
  drawWinnerFrame(game, winner);
  console.moveCursor(2, 67);
  console.setColor(31);
  console.writeNumber("###", game.state.targetScore);
  console.newLine();
  for (const int hz : {600, 1000, 1400, 1800}) console.playTone(hz, 10);
}

}  // namespace

int fullBoardWinner(const GameState& state) {
  if (state.scores[2] < state.scores[1]) return 1;
  // Equal scores give 0, which endGame takes as a draw.
  if (state.scores[1] == state.scores[2]) return 0;
  return 2;
}

void endOnFullBoard(Game& game) {
  endGame(game, fullBoardWinner(game.state));
}

void endGame(Game& game, int winner) {
  assert(winner >= 0 && winner <= 2);
  if (winner == 0) {
    showDraw(game);
  } else {
    showWin(game, winner);
  }
  (void)game.console.waitKey();
  throw GameOver{};
}

}  // namespace karomatik
