#include "scoring/squares.h"

#include <cassert>

#include "board/board_paint.h"
#include "game/game_end.h"

namespace karomatik {
namespace {

// Top-left fields of a square lie in rows and columns 1 to 8.
constexpr int kLastTopLeft = kBoardSize - 1;

void playNearWinSignal(Console& console) {
  console.playTone(800, 15);
  console.playTone(1200, 15);
  console.playTone(1600, 20);
}

void writeScore(Game& game, int player) {
  Console& console = game.console;
  console.setColor(7);
  console.moveCursor(5 * player, 54);
  console.writeNumber("###", game.state.scores[player]);
  console.newLine();
}

}  // namespace

bool isSquare(const Board& board, Field topLeft, int player) {
  assert(topLeft.row >= 1 && topLeft.row <= kLastTopLeft);
  assert(topLeft.col >= 1 && topLeft.col <= kLastTopLeft);
  // Spelled out rather than looped over blockFields: this runs 64 times after every move.
  const int dark = darkField(player);
  const int r = topLeft.row;
  const int c = topLeft.col;
  return board[{r, c}] == dark && board[{r, c + 1}] == dark && board[{r + 1, c}] == dark &&
         board[{r + 1, c + 1}] == dark;
}

void scoreSquare(Game& game, Field topLeft) {
  GameState& state = game.state;
  Board& board = game.board;
  const int p = state.currentPlayer;
  const int r = topLeft.row;
  const int c = topLeft.col;
  for (const Field field : blockFields(topLeft)) board[field] = brightField(p);
  // A corner field is captured whatever it held; corners off the board edge do not exist.
  if (r != 1 && c != 1) board[{r - 1, c - 1}] = darkField(p);
  if (r != kLastTopLeft && c != 1) board[{r + 2, c - 1}] = darkField(p);
  if (r != 1 && c != kLastTopLeft) board[{r - 1, c + 2}] = darkField(p);
  if (r != kLastTopLeft && c != kLastTopLeft) board[{r + 2, c + 2}] = darkField(p);

  ++state.scores[p];
  if (state.scores[p] == state.targetScore) endGame(game, p);
  if (state.scores[p] == state.targetScore - 1) playNearWinSignal(game.console);
  writeScore(game, p);
}

void findSquares(Game& game) {
  const int p = game.state.currentPlayer;
  assert(game.state.targetScore >= 1);
  bool found = true;
  while (found) {
    found = false;
    // The scan goes on over the board as each square leaves it, so a square found here can
    // complete or spoil blocks later in the same pass.
    for (int r = 1; r <= kLastTopLeft; ++r) {
      for (int c = 1; c <= kLastTopLeft; ++c) {
        if (isSquare(game.board, {r, c}, p)) {
          scoreSquare(game, {r, c});
          found = true;
        }
      }
    }
  }
  repaintBoard(game);
}

}  // namespace karomatik
