// A tone of the PC speaker and the sink that makes it audible.
#pragma once

#include <chrono>

namespace karomatik {

inline constexpr double kTicksPerSecond = 18.2;

struct Tone {
  int hz = 0;
  double ticks = 0;
  friend bool operator==(const Tone&, const Tone&) = default;
  [[nodiscard]] std::chrono::microseconds duration() const {
    return std::chrono::microseconds(static_cast<long long>(ticks / kTicksPerSecond * 1e6));
  }
};

// The short tone that refuses a field.
inline constexpr Tone kBeepTone{800, 4.5};
// The longest tone the game plays (the last of the near-win signal).
inline constexpr double kLongestToneTicks = 20;

// Plays tones, one call at a time, on the speaker's own thread.
class ToneSink {
 public:
  virtual ~ToneSink() = default;
  // Sounds `tone` and returns when it has played (or, silent, when its time has passed).
  virtual void play(const Tone& tone) = 0;
  // Called once on the speaker's thread before the first tone: slow set-up, such as finding
  // out whether a sound card answers, which is kept off the start of the game.
  virtual void prepare() {}
  // Called when the queue has run dry; a device may be drained or released here.
  virtual void idle() {}
  // Whether the tones can be heard; may be asked from any thread. A silent sink says no.
  [[nodiscard]] virtual bool audible() const { return false; }
  // Called from another thread when the speaker ends: the tone playing ends as soon as it
  // can, and nothing is played out after it.
  virtual void stop() {}
};

}  // namespace karomatik
