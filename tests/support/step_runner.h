// Runs one step of the session (a name, a move, an extra's dialog) on its own, with the keys
// of the scripted console, as the session would run it inside a whole game.
#pragma once

#include "session/game.h"
#include "session/task.h"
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

}  // namespace karomatik::testing
