// The help over whatever screen a key wait stands on: F1 opens it, the next key closes it and
// does nothing else, and the covered screen comes back exactly as it was.
#pragma once

#include <optional>
#include <string_view>

#include "console/text_screen.h"
#include "session/game.h"

namespace karomatik {

class HelpOverlay {
 public:
  // Takes `key` when it is the help's: F1 while the help is closed opens it over the screen of
  // the step waiting in `game`; any key while it is open closes it. Returns whether it took
  // the key, which then must not reach the step. Requires: a step waits in `game`.
  bool take(Game& game, std::string_view key);

  // Whether the help is on the screen.
  [[nodiscard]] bool open() const { return covered_.has_value(); }

 private:
  std::optional<TextScreen> covered_;  // every cell, the text cursor and the pen under the help
};

}  // namespace karomatik
