// A digest of everything a player can observe at each key wait (every cell, the text cursor,
// the pen, the border and the tones queued since the wait before), chained over a whole run.
#pragma once

#include <cstdint>
#include <span>

#include "console/text_screen.h"
#include "console/tone.h"

namespace karomatik::testing {

class ObservationDigest {
 public:
  // Folds what `screen` shows now and the tones queued since the last key wait into the chain.
  void observe(const TextScreen& screen, std::span<const Tone> newTones);
  // The chained digest of every key wait observed so far.
  [[nodiscard]] std::uint64_t value() const { return value_; }
  [[nodiscard]] long keyWaits() const { return keyWaits_; }

 private:
  void mix(std::uint64_t word);
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
  long keyWaits_ = 0;
};

}  // namespace karomatik::testing
