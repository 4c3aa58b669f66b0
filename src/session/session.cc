#include "session/session.h"

#include <cassert>
#include <utility>

#include "session/flow.h"

namespace karomatik {

Session::Session(Console& console, ScreenStyle style)
    : game_(console, style), program_(runProgram(game_)) {
  program_.start();
  checkEnded();
}

void Session::press(std::string key) {
  assert(!finished());
  if (help_.take(game_, key)) return;
  game_.keys.deliver(std::move(key));
  checkEnded();
}

void Session::checkEnded() {
  if (program_.done()) program_.result();
}

}  // namespace karomatik
