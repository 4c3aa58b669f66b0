// The host's console: the real terminal, and a record of every tone and beep it plays, so
// that the guest's terminal plays them too.
#pragma once

#include "frontends/net/sound_record.h"
#include "frontends/terminal/real_console.h"

namespace karomatik::net {

class HostConsole : public RealConsole {
 public:
  void playTone(int hz, double ticks) override;
  void beep() override;
  [[nodiscard]] SoundRecord& sounds() { return sounds_; }

 private:
  SoundRecord sounds_;
};

}  // namespace karomatik::net
