// Chooses the sink through which the speaker's tones are heard on this machine.
#pragma once

#include <memory>

#include "console/tone.h"

namespace karomatik {

// The sound card through ALSA (built with ALSA), which finds out in prepare() on the speaker's
// thread whether its default device opens and is silent when not; otherwise the silent sink,
// which keeps the tones' timing.
[[nodiscard]] std::unique_ptr<ToneSink> openToneSink();

}  // namespace karomatik
