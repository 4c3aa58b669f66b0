// The scripted console for tests: the real TextScreen, a key script that throws when it runs
// dry (so a test never hangs), scripted random values, a fixed clock and a record of tones.
#pragma once

#include <algorithm>
#include <chrono>
#include <deque>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/tone.h"
#include "console/waiting_console.h"
#include "support/observation_digest.h"

namespace karomatik {
class Speaker;
}

namespace karomatik::testing {

// Thrown when the game waits for a key that the script does not have.
struct KeyScriptExhausted : std::runtime_error {
  KeyScriptExhausted() : std::runtime_error("the key script ran dry") {}
};

class FakeConsole : public WaitingConsole {
 public:
  FakeConsole() = default;

  // Appends keys to the script; each string is one key in the console's form.
  void pressKeys(std::initializer_list<std::string_view> keys);
  void pressKey(std::string_view key) { keys_.emplace_back(key); }
  // Types each character of `text` as one key.
  void typeText(std::string_view text);
  // Values that random() gives next, in order; after them the seeded generator takes over.
  void scriptRandom(std::initializer_list<double> values);
  void setClock(std::string time) { clock_ = std::move(time); }

  [[nodiscard]] std::string waitKey() override;
  // A timed wait is the computer's: the script keeps its keys for the person's waits, and the
  // time passes at once. Observed like a key wait.
  [[nodiscard]] std::optional<std::string> waitKeyFor(std::chrono::milliseconds timeout) override;
  // From now on a timed wait after `waits` of them throws KeyScriptExhausted: ends runs where
  // the computer plays both players, which go on without the script's keys.
  void endAfterTimedWaits(long waits) { timedWaitsLeft_ = waits; }
  void playTone(int hz, double ticks) override;
  // From now on tones are also queued on `speaker` (a real one, for tests of the sound);
  // nullptr stops that. The speaker must outlive the calls.
  void playTonesOn(Speaker* speaker) { speaker_ = speaker; }
  [[nodiscard]] std::string clockTime() override { return clock_; }
  // Scripted values first, then the seeded generator; every draw is counted.
  [[nodiscard]] Random& random() override { return draws_; }

  [[nodiscard]] const std::vector<Tone>& tones() const { return tones_; }
  void clearTones() {
    tones_.clear();
    tonesObserved_ = 0;
  }
  [[nodiscard]] std::size_t keysLeft() const { return keys_.size() - nextKey_; }
  [[nodiscard]] int randomDraws() const { return draws_.count; }
  [[nodiscard]] unsigned lastSeed() const { return draws_.lastSeed; }
  // From now on every key wait folds what a player can observe into observed(); off by
  // default, since it reads all 2000 cells at every key.
  void digestKeyWaits() { digesting_ = true; }
  // What a player could observe at every key wait so far, chained (see observation_digest.h).
  [[nodiscard]] const ObservationDigest& observed() const { return observed_; }

 protected:
  // Called at every random draw, for consoles that watch the work done between keys.
  virtual void countDraw() {}

 private:
  class ScriptedDraws final : public Random {
   public:
    explicit ScriptedDraws(FakeConsole& owner) : owner_(owner) {}
    [[nodiscard]] double next() override;
    void seed(std::uint32_t seed) override;
    std::deque<double> script;
    int count = 0;
    unsigned lastSeed = 0;

   private:
    FakeConsole& owner_;
    PortableRandom generator_;
  };

  // The script; keys before nextKey_ have been read.
  std::vector<std::string> keys_;
  std::size_t nextKey_ = 0;
  long timedWaitsLeft_ = -1;  // -1: no end
  ScriptedDraws draws_{*this};
  std::vector<Tone> tones_;
  Speaker* speaker_ = nullptr;
  std::string clock_ = "12:34:56";
  // Folds what the screen shows now into observed(), when digesting.
  void observe();

  ObservationDigest observed_;
  bool digesting_ = false;
  std::size_t tonesObserved_ = 0;
};

// The beep for a refused field, as recorded by the fake speaker.
inline const Tone kBeepTone{800, 4.5};

// How many beeps the fake speaker has recorded.
[[nodiscard]] inline int beepCount(const FakeConsole& console) {
  return static_cast<int>(std::count(console.tones().begin(), console.tones().end(), kBeepTone));
}

}  // namespace karomatik::testing
