/*
 * Runs a loop that highlights the block at the cursor, waits for a key, then moves the block,
 * leaves or darkens it. The block is stored nowhere: each helper derives it from the cursor in the
 * game state, so a highlight has to be removed before the cursor moves. The key passes from
 * readBlockKey to the loop through cursorKey.
 */
#include "extras/square_darkening.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "board/board_input.h"
#include "board/board_paint.h"
#include "scoring/squares.h"

namespace karomatik {
namespace {

// The block's top-left field stays in rows and columns 1 to 8, so the block stays on the board.
constexpr int kLastBlockStart = kBoardSize - 1;

std::array<Field, 4> blockAtCursor(const GameState& state) {
  return blockFields(cursorField(state));
}

void highlightBlock(Game& game) {
  for (const Field field : blockAtCursor(game.state)) {
    paintFieldInColor(game, field, kHighlightColor);
  }
}

bool blockIsBright(const Game& game) {
  const int bright = brightField(game.state.currentPlayer);
  return std::ranges::all_of(blockAtCursor(game.state),
                             [&](const Field field) { return game.board[field] == bright; });
}

}  // namespace

void darkenBrightSquare(Game& game) {
  GameState& state = game.state;
  assert(state.cursorRow >= 1 && state.cursorRow <= kLastBlockStart);
  assert(state.cursorCol >= 1 && state.cursorCol <= kLastBlockStart);
  for (;;) {
    highlightBlock(game);
    readBlockKey(game);
    if (state.cursorKey == CursorKey::esc) {
      // The extra stays active and comes back at the player's next turn.
      paintBlockAtCursor(game);
      return;
    }
    if (isCursorStep(state.cursorKey)) {
      stepCursor(state, state.cursorKey, kLastBlockStart);
      continue;
    }
    if (blockIsBright(game)) break;
    game.console.beep();
  }
  const int player = state.currentPlayer;
  for (const Field field : blockAtCursor(state)) game.board[field] = darkField(player);
  repaintBoard(game);
  // Cleared before scoring, because findSquares does not return when a square wins the game.
  state.activeExtra[player] = 0;
  findSquares(game);
}

void readBlockKey(Game& game) {
  const CursorKey key = waitCursorKey(game.console);
  // The old block is repainted while the cursor still marks it; after the step its fields could no
  // longer be found.
  if (isCursorStep(key)) paintBlockAtCursor(game);
  game.state.cursorKey = key;
}

void paintBlockAtCursor(Game& game) {
  for (const Field field : blockAtCursor(game.state)) paintField(game, field);
}

}  // namespace karomatik
