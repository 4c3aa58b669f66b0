#include "frontends/terminal/tone_sink_factory.h"

#include "frontends/terminal/silent_sink.h"

#ifdef KAROMATIK_HAVE_ALSA
#include "frontends/terminal/alsa_sink.h"
#endif

namespace karomatik {

std::unique_ptr<ToneSink> openToneSink() {
#ifdef KAROMATIK_HAVE_ALSA
  // Opening the device reads ALSA's whole configuration, about a millisecond and a half: the
  // speaker's thread does it in prepare(), while the title is drawn.
  return std::make_unique<AlsaSink>();
#else
  return std::make_unique<SilentSink>();
#endif
}

}  // namespace karomatik
