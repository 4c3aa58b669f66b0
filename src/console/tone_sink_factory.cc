#include "console/tone_sink_factory.h"

#include "console/silent_sink.h"

namespace karomatik {

std::unique_ptr<ToneSink> openToneSink() {
  return std::make_unique<SilentSink>();
}

}  // namespace karomatik
