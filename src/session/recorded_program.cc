#include "session/recorded_program.h"

#include <algorithm>

#include "present/extras_panel.h"
#include "present/game_screen.h"
#include "present/selection_mode.h"
#include "record/record_rules.h"
#include "session/cursor_dialog.h"
#include "session/flow.h"
#include "session/game_recording.h"
#include "session/turn_loop.h"

namespace karomatik {
namespace {

// A new game screen for `record`'s game, its random numbers where they stood at its start.
void startRecordedGame(Game& game, const GameRecord& record) {
  Console& console = game.console;
  game.seed = record.seed;
  restoreDraws(record, game.draws);
  game.state.playerNames = record.names;
  game.state.targetScore = record.targetScore;
  console.initScreen();
  console.setColor(7, 1, 1);
  console.clearScreen();
  drawGameScreen(console, game.state.playerNames, game.state.targetScore);
  startGame(game.state);
}

// What the dialog of `question` leaves on the screen when the player gives `recorded`: the
// extra question asked, the selection mode opened at the first pick, the cursor at the field
// chosen or where it was left (a block given up shown plain again).
void drawAsAnswered(Game& game, const Question& question, const RecordedAnswer& recorded) {
  GameState& state = game.state;
  const Answer& answer = recorded.answer;
  if (question.kind == QuestionKind::useExtra) {
    askExtraQuestion(game.console);
    return;
  }
  if (question.kind == QuestionKind::pick && question.left == question.required) {
    openSelectionMode(game.console);
  }
  const std::optional<Field> cursor =
      answer.kind == Answer::Kind::field ? answer.field : recorded.cursor;
  if (cursor) {
    state.cursorRow = cursor->row;
    state.cursorCol = cursor->col;
  }
  const CursorShape& shape = question.kind == QuestionKind::block ? kBlockCursor : kFieldCursor;
  shape.highlight(game.console, cursorField(state));
  if (question.kind == QuestionKind::block && answer.kind == Answer::Kind::no) {
    shape.unhighlight(game.console, game.style, state.board, cursorField(state));
  }
}

// Plays the first `answers` answers of `record` on the game screen at once, each drawn as its
// dialog would have left it; what the rules do is drawn too, but no tone sounds. A pick still
// to come after the first finds the selection mode open.
void playAtOnce(Game& game, const GameRecord& record, std::size_t answers) {
  TurnMachine machine = turnMachineOf(game);
  const auto present = [&game](TurnStep step) {
    std::erase_if(game.events, [](const Event& event) { return event.kind == EventKind::nearWin; });
    presentTurnStep(game, step);
  };
  machine.advance(present);
  for (std::size_t index = 0; index < answers; ++index) {
    drawAsAnswered(game, machine.question(), record.answers[index]);
    machine.answer(record.answers[index].answer, present);
  }
}

}  // namespace

Task<void> continueProgram(Game& game, GameRecord record, std::size_t answers) {
  startRecordedGame(game, record);
  playAtOnce(game, record, answers);
  co_await playGame(game);
  co_await playGamesOn(game);
}

Task<void> replayProgram(Game& game, std::span<const GameRecord> records) {
  for (const GameRecord& record : records) {
    startRecordedGame(game, record);
    game.replaying = &record.answers;
    recordGameStart(game);
    co_await playGame(game);
  }
  game.replaying = nullptr;
}

}  // namespace karomatik
