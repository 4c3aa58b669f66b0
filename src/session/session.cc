#include "session/session.h"

#include <cassert>
#include <utility>

#include "console/keys.h"
#include "session/flow.h"

namespace karomatik {

Session::Session(Console& console, ScreenStyle style, PerPlayer<int> computerLevel,
                 Thinker* thinker)
    : game_(console, style),
      computers_(computerLevel, thinker != nullptr ? *thinker : thinkAtOnce_),
      program_(runProgram(game_)) {
  program_.start();
  computers_.seat(game_.seed);
  afterKey();
}

bool Session::press(std::string key) {
  assert(!finished());
  if (computers_.plays(game_)) {
    if (key != keys::kEsc) return false;
    computers_.dropPlan();
    // Esc in the demo does what its screen says, with people at both seats from then on.
    if (computers_.playsBoth()) computers_.leaveToPeople();
  } else if (help_.take(game_, key)) {
    return true;
  }
  game_.keys.deliver(std::move(key));
  afterKey();
  return true;
}

std::optional<std::chrono::milliseconds> Session::computerKeyDelay() const {
  if (finished()) return std::nullopt;
  return computers_.nextDelay();
}

void Session::pressComputerKey() {
  assert(computerKeyDelay());
  std::optional<std::string> key = computers_.takeKey();
  if (!key) return;
  game_.keys.deliver(*std::move(key));
  afterKey();
}

void Session::afterKey() {
  if (program_.done()) {
    program_.result();
    return;
  }
  computers_.takeOverNamedPlayers(game_);
  computers_.planFor(game_);
}

}  // namespace karomatik
