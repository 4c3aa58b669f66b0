// The tones and beeps a host's console played, kept as the messages that make the guest's
// side play them too (a beep as one, not as the tone it plays).
#pragma once

#include <string>
#include <vector>

#include "console/tone.h"

namespace karomatik::net {

class SoundRecord {
 public:
  // A tone played, unless it is the tone of a beep under way.
  void tone(const Tone& tone);
  // Call around the console's own beep.
  void beepStarts() { beeping_ = true; }
  void beepEnds();
  // The tone and beep messages since the last call, oldest first.
  [[nodiscard]] std::vector<std::string> take();

 private:
  std::vector<std::string> sounds_;
  bool beeping_ = false;
};

}  // namespace karomatik::net
