// What a front end gives the game beside its screen: the speaker, the clock and random
// numbers. A pure interface; Console adds the screen model it owns.
#pragma once

#include <string>

#include "rules/random.h"

namespace karomatik {

class ConsoleIo {
 public:
  ConsoleIo() = default;
  ConsoleIo(const ConsoleIo&) = delete;
  ConsoleIo& operator=(const ConsoleIo&) = delete;
  virtual ~ConsoleIo() = default;

  // Queues a tone of `hz` (at least 37) for `ticks` of 1/18.2 s; returns at once unless
  // 32 tones are already waiting.
  virtual void playTone(int hz, double ticks) = 0;
  // The short tone that refuses a field.
  virtual void beep() = 0;
  // The local time of day as "hh:mm:ss".
  [[nodiscard]] virtual std::string clockTime() = 0;
  // The game's random numbers, seeded by the game at start-up.
  [[nodiscard]] virtual Random& random() = 0;
};

}  // namespace karomatik
