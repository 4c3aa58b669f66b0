/*
 * The ALSA probe is compiled in only with KAROMATIK_HAVE_ALSA; the silent sink is the fallback in
 * either build.
 */
#include "console/tone_sink_factory.h"

#include "console/silent_sink.h"

#ifdef KAROMATIK_HAVE_ALSA
#include "console/alsa_sink.h"
#endif

namespace karomatik {

std::unique_ptr<ToneSink> openToneSink() {
#ifdef KAROMATIK_HAVE_ALSA
  if (AlsaSink::deviceWorks()) return std::make_unique<AlsaSink>();
#endif
  return std::make_unique<SilentSink>();
}

}  // namespace karomatik
