/*
 * Plays a tone by sleeping until now plus its duration.
 */
#include "frontends/terminal/silent_sink.h"

namespace karomatik {

void SilentSink::play(const Tone& tone) {
  (void)pause_.sleepUntil(std::chrono::steady_clock::now() + tone.duration());
}

}  // namespace karomatik
