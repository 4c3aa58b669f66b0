/*
 * Passes tones and beeps on to the real terminal and records them in `sounds_`, with a beep
 * enclosed by two marks.
 */
#include "frontends/net/host_console.h"

namespace karomatik::net {

void HostConsole::playTone(int hz, double ticks) {
  RealConsole::playTone(hz, ticks);
  sounds_.tone(Tone{hz, ticks});
}

void HostConsole::beep() {
  sounds_.beepStarts();
  RealConsole::beep();
  sounds_.beepEnds();
}

}  // namespace karomatik::net
