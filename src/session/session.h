// The game's midend: the whole program resumed one key at a time. It asks a seat for each key
// and never blocks; a front end waits for the key and presses it. F1 from any seat shows the
// help over the screen until the next key.
#pragma once

#include <string>

#include "console/console.h"
#include "session/game.h"
#include "session/help_overlay.h"
#include "session/seat.h"
#include "session/task.h"

namespace karomatik {

class Session {
 public:
  // Starts the program on `console` (seed, title) with screens in `style` and runs it to its
  // first key wait.
  explicit Session(Console& console, ScreenStyle style = {});

  // Gives the waiting step `key` and runs the program until it waits again or ends; F1, and
  // any key while the help is shown, go to the help instead. Requires: !finished().
  void press(std::string key);

  // Whether the program has ended (Esc on the name entry).
  [[nodiscard]] bool finished() const { return program_.done(); }
  // Whose key the program waits for. Requires: !finished().
  [[nodiscard]] Seat seatAsked() const { return game_.keys.asked(); }
  // Whether the help covers the screen, so that the next key only closes it.
  [[nodiscard]] bool helpShown() const { return help_.open(); }
  // The game's record, for front ends and tests that watch it (and tests that change it).
  [[nodiscard]] const Game& game() const { return game_; }
  [[nodiscard]] Game& game() { return game_; }

 private:
  // Passes on an error a step ended with.
  void checkEnded();

  Game game_;
  HelpOverlay help_;
  Task<void> program_;
};

}  // namespace karomatik
