// The host's console: the real terminal, and a record of every tone and beep it plays, so
// that the guest's terminal plays them too.
#pragma once

#include <string>
#include <vector>

#include "frontends/terminal/real_console.h"

namespace karomatik::net {

class HostConsole : public RealConsole {
 public:
  void playTone(int hz, double ticks) override;
  void beep() override;
  // The tone and beep messages since the last call, oldest first.
  [[nodiscard]] std::vector<std::string> takeSounds();

 private:
  std::vector<std::string> sounds_;
  bool beeping_ = false;  // a beep is recorded as one, not as the tone it plays
};

}  // namespace karomatik::net
