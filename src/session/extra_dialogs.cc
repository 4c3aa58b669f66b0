/*
 * Runs the two kinds of picking as coroutines that suspend at each key wait inside the cursor
 * dialogs. A confirmed choice goes to the rules, which change the state and record events, and
 * showEvents then draws them. The returned Outcome tells the caller whether that choice decided
 * the game.
 */
#include "session/extra_dialogs.h"

#include <cassert>

#include "present/board_paint.h"
#include "present/selection_mode.h"
#include "rules/extra_effects.h"
#include "session/cursor_dialog.h"

namespace karomatik {

Task<Outcome> takePickedFields(Game& game, int count) {
  GameState& state = game.state;
  const int required = pickableValue(state);
  openSelectionMode(game.console);
  for (int pick = 0; pick < count; ++pick) {
    const bool picked = co_await pickField(game, required, HelpTopic::selection);
    if (!picked) break;
    const Outcome outcome = takePickedField(state, cursorField(state), &game.events);
    showEvents(game);
    // A deciding pick leaves at once, with selection mode still open and the extra not used up.
    if (outcome == Outcome::decided) co_return outcome;
  }
  closeSelectionMode(game.console);
  useUpExtra(state, &game.events);
  co_return Outcome::goesOn;
}

Task<Outcome> chooseSquareToDarken(Game& game) {
  GameState& state = game.state;
  assert(state.cursorRow >= 1 && state.cursorRow <= kBlockCursor.last);
  assert(state.cursorCol >= 1 && state.cursorCol <= kBlockCursor.last);
  for (;;) {
    const bool chosen = co_await chooseWithCursor(game, kBlockCursor, HelpTopic::block);
    // Esc comes back with the block still highlighted, so it has to be repainted before leaving.
    if (!chosen) {
      // The extra stays active and comes back at the player's next turn.
      paintBlock(game.console, game.style, state.board, cursorField(state));
      co_return Outcome::goesOn;
    }
    // A refused block stays under the cursor, and the next choice starts from there.
    if (isBrightBlock(state, cursorField(state))) break;
    game.console.beep();
  }
  const Outcome outcome = darkenBrightSquare(state, cursorField(state), &game.events);
  showEvents(game);
  co_return outcome;
}

}  // namespace karomatik
