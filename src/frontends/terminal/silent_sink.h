// A speaker without sound: each tone only lets its time pass, so tones keep their timing.
#pragma once

#include "console/tone.h"

namespace karomatik {

class SilentSink : public ToneSink {
 public:
  // Returns when the tone's duration has passed in real time.
  void play(const Tone& tone) override;
};

}  // namespace karomatik
