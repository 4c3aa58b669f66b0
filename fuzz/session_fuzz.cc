// Fuzz target: any key sequence and any random values drive the whole program (title, names,
// target, games with every extra, results) through the checking console, which checks the
// rules of the game's state and screen at every key wait.
// The form of an input is in session_keys.h; keys that run out end the run, random values
// that run out give way to the seeded draws.
#include <cstdio>
#include <cstdlib>

#include "frontends/run.h"
#include "session_keys.h"
#include "support/checking_console.h"

namespace {

// Thinks at once and briefly: a player named "Computer" plays on a few playouts a decision, so
// that a fuzzed game stays quick under the sanitizers and plays the same on every run.
class BriefThinker : public karomatik::ThinkAtOnce {
 public:
  void prepare(karomatik::ComputerPlayer& computer) const override { computer.limitPlayouts(12); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace karomatik;
  if (size < 2) return 0;
  testing::CheckingConsole console;
  fuzzing::loadSession(console, data, size);
  // Two players named "Computer" play on by themselves; a few games of that are enough.
  console.endAfterTimedWaits(5'000);
  BriefThinker thinker;
  Session session(console, {}, {}, &thinker);
  console.watch(session.game());
  try {
    runSession(session, console);
  } catch (const testing::KeyScriptExhausted&) {
    // The input has no more keys: the run simply stops here.
  } catch (const testing::InvariantBroken& broken) {
    std::fprintf(stderr, "session: after %ld keys: %s\n", console.keysChecked(), broken.what());
    std::abort();
  }
  return 0;
}
