// Runs one step of the session (a name, a move, an extra's dialog) on its own, with the keys
// of the scripted console, as the session would run it inside a whole game.
#pragma once

#include "session/game.h"
#include "session/task.h"
#include "session/turn_loop.h"
#include "support/fake_console.h"

namespace karomatik::testing {

// Starts `step` and hands it the script's keys until it finishes; gives its result. When the
// script runs dry first, KeyScriptExhausted leaves the step where it waits.
template <typename T>
T runStep(Game& game, FakeConsole& console, Task<T> step) {
  step.start();
  while (!step.done()) game.keys.deliver(console.waitKey());
  return step.result();
}

// Plays the current player's turn on from `step` with the script's keys until `stop` stops
// before a question; decided when the game ended on the way.
inline Outcome playFrom(Game& game, FakeConsole& console, TurnStep step, StopAt stop) {
  game.state.turn.step = step;
  const PlayEnd end = runStep(game, console, playOn(game, stop));
  return end == PlayEnd::decided ? Outcome::decided : Outcome::goesOn;
}

// Stops before every question, or before those of another kind than the extra's own.
inline bool atAnyQuestion(const Question& /*question*/) {
  return true;
}
inline bool afterTheOffer(const Question& question) {
  return question.kind != QuestionKind::useExtra;
}
inline bool atTheMove(const Question& question) {
  return question.kind == QuestionKind::claim;
}

}  // namespace karomatik::testing
