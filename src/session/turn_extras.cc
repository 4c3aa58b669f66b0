#include "session/turn_extras.h"

#include "present/extras_panel.h"
#include "rules/award.h"
#include "rules/extra_effects.h"
#include "session/extra_dialogs.h"

namespace karomatik {
namespace {

// Waits for a yes or no; every other key is ignored, so the question cannot be skipped.
Task<bool> answeredYes(Game& game) {
  for (;;) {
    const std::string key =
        co_await game.keys.next(seatOf(game.state.currentPlayer), HelpTopic::extraQuestion);
    if (key == "j" || key == "J") co_return true;
    if (key == "n" || key == "N") co_return false;
  }
}

// The effect of the active extra before the move. Extra 4 acts after the move; extra 7 has
// no effect.
Task<Outcome> runActiveExtra(Game& game) {
  GameState& state = game.state;
  Outcome outcome = Outcome::goesOn;
  switch (state.activeExtra[state.currentPlayer]) {
    case Extra::darkenOneField:
    case Extra::takeOpponentField:
      outcome = co_await takePickedFields(game, 1);
      break;
    case Extra::darkenTwoFields:
      outcome = co_await takePickedFields(game, 2);
      break;
    case Extra::takeRandomFields:
      outcome = takeRandomFields(state, game.console.random(), &game.events);
      showEvents(game);
      break;
    case Extra::invertRandomFields:
      outcome = invertRandomFields(state, game.console.random(), &game.events);
      showEvents(game);
      break;
    case Extra::darkenSquare:
      outcome = co_await chooseSquareToDarken(game);
      break;
    case Extra::none:
    case Extra::twoMoves:
    case Extra::shiftRow:
      break;
  }
  co_return outcome;
}

}  // namespace

Task<void> offerExtra(Game& game) {
  GameState& state = game.state;
  if (state.heldExtra[state.currentPlayer] == Extra::none) co_return;
  askExtraQuestion(game.console);
  const bool yes = co_await answeredYes(game);
  if (yes) activateExtra(state, &game.events);
  clearExtraQuestion(game.console);
  showExtras(game.console, state);
}

Task<Outcome> extrasBeforeMove(Game& game) {
  const GameState& state = game.state;
  showExtras(game.console, state);
  // Most turns have nothing to offer and no extra to run: those steps are not started then.
  if (state.heldExtra[state.currentPlayer] != Extra::none) co_await offerExtra(game);
  if (state.activeExtra[state.currentPlayer] != Extra::none) {
    const Outcome outcome = co_await runActiveExtra(game);
    if (outcome == Outcome::decided) co_return outcome;
  }
  showExtras(game.console, state);
  co_return Outcome::goesOn;
}

void awardExtraToNextPlayer(Game& game) {
  GameState& state = game.state;
  const bool favoured = state.playerNames[state.currentPlayer] == kFavouredName;
  awardExtra(state, favoured, game.console.random(), &game.events);
  showEvents(game);
}

}  // namespace karomatik
