/*
 * Passes a game's start, answers and end to the recorder and does nothing without one; answers and
 * the end also need a game under way.
 */
#include "session/game_recording.h"

#include "rules/turn.h"

namespace karomatik {

void recordGameStart(Game& game) {
  if (game.recorder == nullptr) return;
  GameRecord record;
  record.names = game.state.playerNames;
  record.computerLevel = game.seatLevels;
  record.targetScore = game.state.targetScore;
  record.seed = game.draws.seeded();
  // The count as it stands at this call, so playback can start its random numbers from the same
  // place.
  record.drawsBefore = game.draws.drawn();
  game.recorder->begin(record);
}

void recordAnswer(Game& game, const Question& question, const Answer& answer) {
  if (game.recorder == nullptr || !game.recorder->underWay()) return;
  RecordedAnswer recorded{question.player, question.kind, answer, {}};
  // A no carries no field, so the cursor's place is kept for redrawing; the extra question does
  // not use the cursor.
  if (answer.kind == Answer::Kind::no && question.kind != QuestionKind::useExtra) {
    recorded.cursor = cursorField(game.state);
  }
  game.recorder->answered(recorded);
}

void recordGameEnd(Game& game, bool decided) {
  if (game.recorder == nullptr || !game.recorder->underWay()) return;
  game.recorder->ended(decided ? decidedEnd(decidedWinner(game.state))
                               : RecordedEnd{RecordedEnd::Kind::abandoned, 0});
}

}  // namespace karomatik
