/*
 * Turns the cursor's choice into an Answer: the field under the cursor when confirmed, no when
 * left with Esc.
 */
#include "session/extra_dialogs.h"

#include <cassert>

#include "present/board_paint.h"
#include "present/selection_mode.h"
#include "session/cursor_dialog.h"

namespace karomatik {

Task<Answer> askPick(Game& game, const Question& question) {
  // The two are equal at the first pick, so later picks of the same extra do not open the mode
  // again.
  if (question.left == question.required) openSelectionMode(game.console);
  const bool picked = co_await pickField(game, question);
  if (!picked) co_return Answer::no();
  co_return Answer::at(cursorField(game.state));
}

Task<Answer> askBlock(Game& game, const Question& question) {
  GameState& state = game.state;
  assert(state.cursorRow >= 1 && state.cursorRow <= kBlockCursor.last);
  assert(state.cursorCol >= 1 && state.cursorCol <= kBlockCursor.last);
  for (;;) {
    const bool chosen = co_await chooseWithCursor(game, kBlockCursor, question);
    if (!chosen) {
      // chooseWithCursor returns with the block still highlighted, so a no has to paint it plain
      // here.
      paintBlock(game.console, game.style, state.board, cursorField(state));
      co_return Answer::no();
    }
    if ((question.fields & fieldBit(cursorField(state))) != 0) break;
    game.console.beep();
  }
  co_return Answer::at(cursorField(state));
}

}  // namespace karomatik
