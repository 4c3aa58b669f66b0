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

bool Session::answer(Answer answer) {
  assert(!finished());
  const SessionQuestion& asked = game_.keys.question();
  if (help_.open() || computers_.plays(game_) || asked.asked != Asked::turn ||
      !isLegal(asked.turn, answer)) {
    return false;
  }
  game_.keys.deliver(SeatInput{{}, answer, {}});
  afterKey();
  return true;
}

bool Session::point(Field field) {
  assert(!finished());
  const SessionQuestion& asked = game_.keys.question();
  const bool onBoard = asked.asked == Asked::turn && asked.turn.kind != QuestionKind::useExtra;
  if (help_.open() || computers_.plays(game_) || !onBoard) return false;
  const int last = asked.turn.kind == QuestionKind::block ? kBoardSize - 1 : kBoardSize;
  if (field.row < 1 || field.row > last || field.col < 1 || field.col > last) return false;
  game_.keys.deliver(SeatInput{{}, {}, field});
  afterKey();
  return true;
}

void Session::abandon() {
  assert(!finished());
  computers_.dropPlan();
  const bool atNames = game_.keys.question().asked == Asked::names;
  if (help_.open()) {
    (void)help_.take(game_, keys::kEsc);
    // The name entry under the help is where an abandoned game goes.
    if (atNames) return;
  }
  // Every wait of a game gives way to the Esc of an abandoned game, and the step over it goes
  // back to the name entry; on the name entry the Esc ends the program, as a person's does.
  game_.keys.setAbandoning(!atNames);
  game_.keys.deliver(std::string(keys::kEsc));
  game_.keys.setAbandoning(false);
  afterKey();
}

void Session::pressComputerKey() {
  assert(computerKeyDelay());
  std::optional<SeatInput> input = computers_.takeInput();
  if (!input) return;
  game_.keys.deliver(*std::move(input));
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
