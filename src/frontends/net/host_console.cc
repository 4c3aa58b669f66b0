/*
 * Plays each sound locally, then queues its message until takeSounds hands the batch over.
 */
#include "frontends/net/host_console.h"

#include "frontends/net/game_messages.h"

namespace karomatik::net {

void HostConsole::playTone(int hz, double ticks) {
  RealConsole::playTone(hz, ticks);
  if (!beeping_) sounds_.push_back(toneMessage(Tone{hz, ticks}));
}

void HostConsole::beep() {
  // Set around the base call because a playTone made there lands in the override above.
  beeping_ = true;
  RealConsole::beep();
  beeping_ = false;
  sounds_.push_back(bareMessage(MessageKind::beep));
}

std::vector<std::string> HostConsole::takeSounds() {
  std::vector<std::string> sounds;
  sounds.swap(sounds_);
  return sounds;
}

}  // namespace karomatik::net
