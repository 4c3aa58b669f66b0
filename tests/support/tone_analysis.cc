#include "support/tone_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace karomatik::testing {
namespace {

// Crossings closer than this to the spacing before them belong to the same tone.
constexpr double kSameToneSpread = 0.1;
constexpr double kJitterSamples = 1.5;
constexpr std::size_t kShortestTone = 16;

// Sample positions where the sign flips (silent samples carry no sign).
std::vector<long> zeroCrossings(const std::vector<std::int16_t>& samples) {
  std::vector<long> crossings;
  int sign = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i]) <= kSilenceLevel) continue;
    const int now = samples[i] > 0 ? 1 : -1;
    if (sign != 0 && now != sign) crossings.push_back(static_cast<long>(i));
    sign = now;
  }
  return crossings;
}

HeardTone toneOf(const std::vector<long>& run, unsigned rate) {
  const double span = static_cast<double>(run.back() - run.front());
  const double halfPeriod = span / static_cast<double>(run.size() - 1);
  HeardTone tone;
  tone.hz = rate / (2 * halfPeriod);
  // A crossing falls one half period after the tone starts and at most one before it ends.
  tone.startSeconds = (static_cast<double>(run.front()) - halfPeriod) / rate;
  tone.seconds = (span + 2 * halfPeriod) / rate;
  return tone;
}

}  // namespace

std::vector<HeardTone> findTones(const std::vector<std::int16_t>& samples, unsigned rate) {
  const std::vector<long> crossings = zeroCrossings(samples);
  std::vector<HeardTone> tones;
  std::vector<long> run;
  const auto endRun = [&] {
    if (run.size() >= kShortestTone) tones.push_back(toneOf(run, rate));
    run.clear();
  };
  for (const long at : crossings) {
    if (run.size() >= 2) {
      // Against the run's mean spacing: at high pitches single spacings jitter by a sample.
      const double spacing =
          static_cast<double>(run.back() - run.front()) / static_cast<double>(run.size() - 1);
      const double gap = static_cast<double>(at - run.back());
      if (std::abs(gap - spacing) > std::max(kSameToneSpread * spacing, kJitterSamples)) endRun();
    }
    run.push_back(at);
  }
  endRun();
  return tones;
}

long loudSamplesFrom(const std::vector<std::int16_t>& samples, long first) {
  long loud = 0;
  for (std::size_t i = static_cast<std::size_t>(std::max(first, 0L)); i < samples.size(); ++i) {
    if (std::abs(samples[i]) > kSilenceLevel) ++loud;
  }
  return loud;
}

void expectTonesRecorded(const std::vector<std::int16_t>& samples, unsigned rate,
                         const std::vector<Tone>& queued) {
  const std::vector<HeardTone> heard = findTones(samples, rate);
  ASSERT_EQ(heard.size(), queued.size());
  double end = 0;
  for (std::size_t i = 0; i < queued.size(); ++i) {
    SCOPED_TRACE(queued[i].hz);
    const double seconds = queued[i].ticks / kTicksPerSecond;
    EXPECT_NEAR(heard[i].hz, queued[i].hz, 0.02 * queued[i].hz);
    EXPECT_NEAR(heard[i].seconds, seconds, 0.05 * seconds);
    EXPECT_NEAR(heard[i].startSeconds, end, 0.005);
    end += seconds;
  }
  EXPECT_EQ(loudSamplesFrom(samples, static_cast<long>(end * rate)), 0);
}

}  // namespace karomatik::testing
