#include "support/fake_console.h"

#include "console/speaker.h"

namespace karomatik::testing {

void FakeConsole::pressKeys(std::initializer_list<std::string_view> keys) {
  for (const auto key : keys) pressKey(key);
}

void FakeConsole::typeText(std::string_view text) {
  for (const char ch : text) keys_.emplace_back(1, ch);
}

void FakeConsole::scriptRandom(std::initializer_list<double> values) {
  randoms_.insert(randoms_.end(), values.begin(), values.end());
}

void FakeConsole::playTone(int hz, double ticks) {
  tones_.push_back(Tone{hz, ticks});
  if (speaker_ != nullptr) speaker_->playTone(tones_.back());
}

std::string FakeConsole::readKey() {
  if (keysLeft() == 0) return "";
  return std::move(keys_[nextKey_++]);
}

std::string FakeConsole::waitKey() {
  if (digesting_) {
    observed_.observe(screen(), std::span<const Tone>(tones_).subspan(tonesObserved_));
    tonesObserved_ = tones_.size();
  }
  if (keysLeft() == 0) throw KeyScriptExhausted();
  return readKey();
}

double FakeConsole::random() {
  ++randomDraws_;
  if (randoms_.empty()) return Console::random();
  const double value = randoms_.front();
  randoms_.pop_front();
  return value;
}

void FakeConsole::seedRandom(unsigned seed) {
  lastSeed_ = seed;
  Console::seedRandom(seed);
}

}  // namespace karomatik::testing
