// A speaker without sound: each tone only lets its time pass, so tones keep their timing.
#pragma once

#include "console/tone.h"
#include "frontends/terminal/sink_pause.h"

namespace karomatik {

class SilentSink : public ToneSink {
 public:
  // Returns when the tone's duration has passed in real time, or at once after stop().
  void play(const Tone& tone) override;
  void stop() override { pause_.end(); }

 private:
  SinkPause pause_;
};

}  // namespace karomatik
