#include "frontends/run.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace karomatik {
namespace {

using Clock = std::chrono::steady_clock;

// Waits until the computer's key is due `delay` from now and presses it; a person's keys that
// come meanwhile are pressed too, and one the session takes (Esc) ends the wait instead.
void awaitComputerKey(Session& session, WaitingConsole& console, std::chrono::milliseconds delay) {
  const Clock::time_point due = Clock::now() + delay;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now());
    std::optional<std::string> key = console.waitKeyFor(std::max(left, {}));
    if (!key) {
      session.pressComputerKey();
      return;
    }
    if (session.press(*std::move(key))) return;
  }
}

}  // namespace

void runSession(Session& session, WaitingConsole& console) {
  while (!session.finished()) {
    if (const auto delay = session.computerKeyDelay()) {
      awaitComputerKey(session, console, *delay);
    } else {
      session.press(console.waitKey());
    }
  }
}

void runKaromatik(WaitingConsole& console, ScreenStyle style, PerPlayer<int> computerLevel,
                  Thinker* thinker, SessionRecording recording, bool hints) {
  Session session(console, style, computerLevel, thinker, std::move(recording));
  if (hints) session.offerHints();
  runSession(session, console);
}

}  // namespace karomatik
