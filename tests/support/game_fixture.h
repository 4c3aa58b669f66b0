// A game on the scripted console, set up as right after Enter on the target screen, for
// tests of everything that happens on the game screen.
#pragma once

#include <string_view>

#include "session/game.h"
#include "support/fake_console.h"
#include "support/step_runner.h"

namespace karomatik::testing {

inline constexpr std::string_view kEmptyBoard =
    ".........\n.........\n.........\n.........\n.........\n"
    ".........\n.........\n.........\n.........\n";

struct GameFixture {
  // Names "Anna" and "Bert", the game screen drawn for `target` and a new game set up; then
  // the board is set from `picture` (board_builder symbols) without drawing it.
  explicit GameFixture(int target = 10, std::string_view picture = kEmptyBoard);

  [[nodiscard]] const TextScreen& screen() const { return console.screen(); }
  [[nodiscard]] GameState& state() { return game.state; }
  // Runs a step of the session with the keys scripted on the console (step_runner.h).
  template <typename T>
  T run(Task<T> step) {
    return runStep(game, console, std::move(step));
  }

  FakeConsole console;
  Game game{console};
};

}  // namespace karomatik::testing
