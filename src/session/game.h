// The context of the session's steps: the console, the look of the screens, the game's
// record, the key the session was given and the events the rules recorded, owned by the
// session for the whole run.
#pragma once

#include <coroutine>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "present/help_screen.h"
#include "present/screen_style.h"
#include "rules/events.h"
#include "session/game_state.h"
#include "session/seat.h"

namespace karomatik {

// Where a step waiting for a key parks, and where the session puts the key it is given.
class KeyMailbox {
 public:
  // Awaited as `co_await game.keys.next(seat, topic)`: suspends the session until the key
  // of `seat` is pressed, and gives it; `topic` names the screen the wait stands on.
  [[nodiscard]] auto next(Seat seat, HelpTopic topic) {
    struct Awaiter {
      KeyMailbox& box;
      Seat seat;
      HelpTopic topic;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<> waiting) noexcept {
        box.waiting_ = waiting;
        box.asked_ = seat;
        box.topic_ = topic;
      }
      std::string await_resume() { return std::move(box.key_); }
    };
    return Awaiter{*this, seat, topic};
  }
  // Whether a step waits for a key, for whose, and on which screen.
  [[nodiscard]] bool waiting() const { return static_cast<bool>(waiting_); }
  [[nodiscard]] Seat asked() const { return asked_; }
  [[nodiscard]] HelpTopic topic() const { return topic_; }
  // Hands `key` to the waiting step and runs the session until it waits again or ends.
  // Requires: waiting().
  void deliver(std::string key);

 private:
  std::coroutine_handle<> waiting_;
  Seat asked_ = Seat::either;
  HelpTopic topic_ = HelpTopic::title;
  std::string key_;
};

struct Game {
  explicit Game(Console& io, ScreenStyle look = {}) : console(io), style(look) {}
  Console& console;
  ScreenStyle style;
  GameState state;
  KeyMailbox keys;
  EventLog events;         // what the rules did since the screen last showed it
  std::uint32_t seed = 0;  // of the game's random numbers, from the clock at start-up
};

// Draws what the rules recorded into game.events on the game screen, then forgets it.
void showEvents(Game& game);

}  // namespace karomatik
