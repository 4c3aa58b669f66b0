#include "extras/picked_fields.h"

#include <cassert>

#include "board/board_input.h"
#include "board/selection_mode.h"
#include "scoring/squares.h"

namespace karomatik {
namespace {

// Each picked field holding `required` becomes the current player's dark field, and squares
// are scored after every pick, so the second pick sees what the first one completed.
void takePickedFields(Game& game, int count, int required) {
  GameState& state = game.state;
  const int player = state.currentPlayer;
  openSelectionMode(game);
  for (int pick = 0; pick < count; ++pick) {
    if (!pickField(game, required)) break;
    game.board[cursorField(state)] = darkField(player);
    findSquares(game);
  }
  closeSelectionMode(game);
  state.activeExtra[player] = 0;
}

}  // namespace

void darkenBrightFields(Game& game, int count) {
  assert(count == 1 || count == 2);
  takePickedFields(game, count, brightField(game.state.currentPlayer));
}

void recolourOpponentField(Game& game) {
  takePickedFields(game, 1, darkField(opponentOf(game.state.currentPlayer)));
}

}  // namespace karomatik
