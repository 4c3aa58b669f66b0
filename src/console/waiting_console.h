// A console whose front end waits for keys (the terminal's, the tests' scripted one): its loop
// (frontends/run.h) waits here and presses what comes into the session. The page's console
// has no such wait: its keys come as events.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "console/console.h"

namespace karomatik {

// Thrown by a front end's key wait when a signal or a lost terminal ends the program; caught
// in main, so every destructor (the terminal's too) runs.
struct ProgramEnd {};

class WaitingConsole : public Console {
 public:
  // Shows the screen, then blocks (using no CPU) until a key comes, and returns it.
  [[nodiscard]] virtual std::string waitKey() = 0;
  // Shows the screen, then waits (using no CPU) for a key at most `timeout`; nothing when the
  // time passed first.
  [[nodiscard]] virtual std::optional<std::string> waitKeyFor(
      std::chrono::milliseconds timeout) = 0;
};

}  // namespace karomatik
