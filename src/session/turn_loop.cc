/*
 * Runs a turn by passing control between the turn machine, which decides what happens next, and
 * the dialogs, which get answers from the current player. The loop advances the machine to a
 * question, awaits the matching dialog, records the answer and feeds it back, while a callback
 * draws the steps the machine takes in between. Both sides work on the same game state, so the
 * cursor a dialog leaves there becomes the claimed field.
 */
#include "session/turn_loop.h"

#include <optional>

#include "present/extras_panel.h"
#include "present/game_screen.h"
#include "present/selection_mode.h"
#include "rules/award.h"
#include "rules/turn_machine.h"
#include "session/cursor_dialog.h"
#include "session/extra_dialogs.h"
#include "session/game_recording.h"
#include "session/turn_extras.h"

namespace karomatik {

void presentTurnStep(Game& game, TurnStep step) {
  GameState& state = game.state;
  switch (step) {
    case TurnStep::start:
      // Session::startFromComputersClaim moves the cursor to the computer's last claim only if it
      // finds it on this field.
      state.cursorRow = 1;
      state.cursorCol = 1;
      showTurnIndicator(game.console, game.style, state.currentPlayer);
      showExtras(game.console, state);
      break;
    case TurnStep::offerExtra:
      clearExtraQuestion(game.console);
      showExtras(game.console, state);
      break;
    case TurnStep::picksEnded:
      closeSelectionMode(game.console);
      break;
    case TurnStep::fullBoardBeforeMove:
      showExtras(game.console, state);
      showEvents(game);
      break;
    case TurnStep::randomFields:
    case TurnStep::pick:
    case TurnStep::block:
    case TurnStep::claim:
    case TurnStep::fullBoardAfterClaim:
    case TurnStep::award:
      showEvents(game);
      break;
    case TurnStep::activeExtra:
    case TurnStep::pass:
    case TurnStep::decided:
      break;
  }
}

namespace {

// The current player's answer to `question` at his seat; nothing when he leaves his move.
Task<std::optional<Answer>> ask(Game& game, const Question& question) {
  switch (question.kind) {
    case QuestionKind::useExtra: {
      const Answer answer = co_await askUseExtra(game, question);
      co_return answer;
    }
    case QuestionKind::pick: {
      const Answer answer = co_await askPick(game, question);
      co_return answer;
    }
    case QuestionKind::block: {
      const Answer answer = co_await askBlock(game, question);
      co_return answer;
    }
    case QuestionKind::claim:
      break;
  }
  // Awaited into a named value before the test, as task.h demands for g++ 12. Only a claim can
  // come back without an answer.
  const bool picked = co_await pickField(game, question);
  if (!picked) co_return std::nullopt;
  co_return Answer::at(cursorField(game.state));
}

}  // namespace

TurnMachine turnMachineOf(Game& game) {
  const GameState& state = game.state;
  PerPlayer<bool> favoured;
  for (const int player : kPlayers) favoured[player] = state.playerNames[player] == kFavouredName;
  return {game.state, game.draws, &game.events, favoured};
}

Task<PlayEnd> playOn(Game& game, StopAt stop) {
  TurnMachine machine = turnMachineOf(game);
  const auto present = [&game](TurnStep step) { presentTurnStep(game, step); };
  machine.advance(present);
  while (!machine.decided()) {
    const Question question = machine.question();
    if (stop != nullptr && stop(question)) co_return PlayEnd::stopped;
    const std::optional<Answer> answer = co_await ask(game, question);
    // The flag needs its own test: askUseExtra answers an abandoned game with a plain no, which
    // would otherwise be recorded and played.
    if (!answer || game.keys.abandoning()) {
      recordGameEnd(game, false);
      co_return PlayEnd::abandoned;
    }
    recordAnswer(game, question, *answer);
    machine.answer(*answer, present);
  }
  recordGameEnd(game, true);
  co_return PlayEnd::decided;
}

Task<void> playGame(Game& game) {
  // Without a stop function only abandoned or decided can come back, and an abandoned game returns
  // without waiting for a key.
  const PlayEnd end = co_await playOn(game);
  // The result stays on the screen until a key of either player.
  if (end == PlayEnd::decided) (void)co_await game.keys.nextKey(Seat::either, Asked::result);
}

}  // namespace karomatik
