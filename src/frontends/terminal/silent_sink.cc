/*
 * Plays a tone by sleeping the calling thread for its duration.
 */
#include "frontends/terminal/silent_sink.h"

#include <thread>

namespace karomatik {

void SilentSink::play(const Tone& tone) {
  std::this_thread::sleep_for(tone.duration());
}

}  // namespace karomatik
