/*
 * Feeds queued keys and random values to the code under test; while digesting is on, both kinds of
 * wait fold in the screen before they return or throw, so the wait that ends a run counts too.
 */
#include "support/fake_console.h"

#include "frontends/terminal/speaker.h"

namespace karomatik::testing {

void FakeConsole::pressKeys(std::initializer_list<std::string_view> keys) {
  for (const auto key : keys) pressKey(key);
}

void FakeConsole::typeText(std::string_view text) {
  for (const char ch : text) keys_.emplace_back(1, ch);
}

void FakeConsole::scriptRandom(std::initializer_list<double> values) {
  draws_.script.insert(draws_.script.end(), values.begin(), values.end());
}

void FakeConsole::playTone(int hz, double ticks) {
  tones_.push_back(Tone{hz, ticks});
  if (speaker_ != nullptr) speaker_->playTone(tones_.back());
}

void FakeConsole::observe() {
  if (digesting_) {
    // With 5 tones recorded and 3 already observed, only the last 2 are folded in.
    observed_.observe(screen(), std::span<const Tone>(tones_).subspan(tonesObserved_));
    tonesObserved_ = tones_.size();
  }
}

std::optional<std::string> FakeConsole::waitKeyFor(std::chrono::milliseconds /*timeout*/) {
  observe();
  // After endAfterTimedWaits(2) two waits return and the third throws; a negative count is never
  // lowered and so sets no limit.
  if (timedWaitsLeft_ == 0) throw KeyScriptExhausted();
  if (timedWaitsLeft_ > 0) --timedWaitsLeft_;
  return std::nullopt;
}

std::string FakeConsole::waitKey() {
  observe();
  if (keysLeft() == 0) throw KeyScriptExhausted();
  return std::move(keys_[nextKey_++]);
}

double FakeConsole::ScriptedDraws::next() {
  ++count;
  owner_.countDraw();
  if (script.empty()) return generator_.next();
  const double value = script.front();
  script.pop_front();
  return value;
}

void FakeConsole::ScriptedDraws::seed(std::uint32_t seed) {
  lastSeed = seed;
  generator_.seed(seed);
}

}  // namespace karomatik::testing
