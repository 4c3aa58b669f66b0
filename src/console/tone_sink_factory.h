// Chooses the sink through which the speaker's tones are heard on this machine.
#pragma once

#include <memory>

#include "console/tone.h"

namespace karomatik {

// The sound card through ALSA when its default device opens (built with ALSA); otherwise the
// silent sink, which keeps the tones' timing.
[[nodiscard]] std::unique_ptr<ToneSink> openToneSink();

}  // namespace karomatik
