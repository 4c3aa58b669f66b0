#include "game/turn_loop.h"

#include "board/board_full.h"
#include "board/board_input.h"
#include "board/board_paint.h"
#include "game/game_end.h"
#include "game/game_screen.h"
#include "game/turn_extras.h"
#include "scoring/squares.h"

namespace karomatik {
namespace {

// The board-full test and, on a full board, the end of the game by comparing the scores.
void endIfBoardFull(Game& game) {
  checkBoardFull(game);
  if (game.state.boardFull) endOnFullBoard(game);
}

}  // namespace

void playGame(Game& game) {
  GameState& state = game.state;
  for (;;) {
    state.cursorRow = 1;
    state.cursorCol = 1;
    showTurnIndicator(game);
    extrasBeforeMove(game);
    // An extra can capture the last empty fields before the move; with no field left to
    // claim, the game is decided as a full board instead of waiting for a move that cannot
    // be made.
    endIfBoardFull(game);
    if (!pickField(game, kEmpty)) return;

    const int p = state.currentPlayer;
    const Field field = cursorField(state);
    paintFieldInColor(game, field, fieldColor(darkField(p)));
    game.board[field] = darkField(p);
    findSquares(game);
    endIfBoardFull(game);

    extrasAfterMove(game);
    state.currentPlayer = opponentOf(state.currentPlayer);
    extrasAfterPlayerChange(game);
  }
}

}  // namespace karomatik
