#include "session/turn_loop.h"

#include "present/game_screen.h"
#include "rules/turn.h"
#include "session/cursor_dialog.h"
#include "session/turn_extras.h"

namespace karomatik {
namespace {

enum class TurnEnd { passed, abandoned, decided };

// One turn of the current player: passed to the next, abandoned with Esc during the move, or
// decided with the result on the screen.
Task<TurnEnd> playTurn(Game& game) {
  GameState& state = game.state;
  state.cursorRow = 1;
  state.cursorCol = 1;
  showTurnIndicator(game.console, game.style, state.currentPlayer);
  const Outcome extras = co_await extrasBeforeMove(game);
  if (extras == Outcome::decided) co_return TurnEnd::decided;
  // An extra can capture the last empty fields before the move; with no field left to
  // claim, the game is decided as a full board instead of waiting for a move that cannot
  // be made.
  if (decideIfBoardFull(state, &game.events) == Outcome::decided) {
    showEvents(game);
    co_return TurnEnd::decided;
  }
  const bool picked = co_await pickField(game, kEmpty, HelpTopic::move);
  if (!picked) co_return TurnEnd::abandoned;
  Outcome outcome = claimField(state, cursorField(state), &game.events);
  if (outcome == Outcome::goesOn) outcome = decideIfBoardFull(state, &game.events);
  showEvents(game);
  if (outcome == Outcome::decided) co_return TurnEnd::decided;
  passTurn(state, &game.events);
  awardExtraToNextPlayer(game);
  co_return TurnEnd::passed;
}

}  // namespace

Task<void> playGame(Game& game) {
  for (;;) {
    const TurnEnd end = co_await playTurn(game);
    switch (end) {
      case TurnEnd::passed:
        break;
      case TurnEnd::abandoned:
        co_return;
      case TurnEnd::decided:
        // The result stays on the screen until a key of either player.
        (void)co_await game.keys.next(Seat::either, HelpTopic::result);
        co_return;
    }
  }
}

}  // namespace karomatik
