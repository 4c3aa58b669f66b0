// Chooses the sink through which the speaker's tones are heard on this machine.
#pragma once

#include <memory>

#include "console/tone.h"

namespace karomatik {

// The best sink to be had: for now the silent one, which keeps the tones' timing.
[[nodiscard]] std::unique_ptr<ToneSink> openToneSink();

}  // namespace karomatik
