/*
 * Hands an input to the step parked in the mailbox, and draws the logged events once.
 */
#include "session/game.h"

#include <cassert>
#include <utility>

#include "present/event_screens.h"

namespace karomatik {

void KeyMailbox::deliver(SeatInput input) {
  assert(waiting());
  input_ = std::move(input);
  // Emptied before resuming, because the step may park again during resume() and its new handle
  // must stay.
  std::exchange(waiting_, {}).resume();
}

void KeyMailbox::deliver(std::string key) {
  assert(waiting());
  input_.key = std::move(key);
  // input_ is reused: an earlier answer left in it would win over this key.
  input_.answer.reset();
  input_.cursorTo.reset();
  std::exchange(waiting_, {}).resume();
}

void showEvents(Game& game) {
  presentEvents(game.console, game.style, game.state, game.events);
  game.events.clear();
}

}  // namespace karomatik
