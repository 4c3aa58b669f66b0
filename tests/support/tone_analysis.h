// Finds the tones in recorded mono samples by their zero crossings, so tests can check what
// a sound card was really given.
#pragma once

#include <cstdint>
#include <vector>

#include "console/tone.h"

namespace karomatik::testing {

struct HeardTone {
  double hz = 0;
  double startSeconds = 0;
  double seconds = 0;
};

// Samples at most this loud count as silence.
inline constexpr int kSilenceLevel = 64;

// The tones in `samples` (taken at `rate` per second) in the order they sound: each a run of
// evenly spaced zero crossings; runs too short to be a tone are left out.
[[nodiscard]] std::vector<HeardTone> findTones(const std::vector<std::int16_t>& samples,
                                               unsigned rate);

// The number of samples from `first` on that are louder than silence.
[[nodiscard]] long loudSamplesFrom(const std::vector<std::int16_t>& samples, long first);

// Checks that `samples` hold exactly `queued`, back to back from the first sample: each
// tone's frequency within 2 %, its length within 5 %, in order, and silence after the last.
void expectTonesRecorded(const std::vector<std::int16_t>& samples, unsigned rate,
                         const std::vector<Tone>& queued);

}  // namespace karomatik::testing
