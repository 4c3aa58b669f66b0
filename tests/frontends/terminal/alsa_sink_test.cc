#ifdef KAROMATIK_HAVE_ALSA
#include "frontends/terminal/alsa_sink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "support/alsa_recording.h"
#include "support/tone_analysis.h"

namespace karomatik {
namespace {

using testing::AlsaRecording;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void expectRecorded(const std::vector<std::int16_t>& samples, const std::vector<Tone>& queued) {
  testing::expectTonesRecorded(samples, AlsaSink::kSampleRate, queued);
}

TEST(AlsaSink, PlaysSquareWavesInTheirTimeAndOrder) {
  // The lowest tone there is, a high one and a short one.
  const std::vector<Tone> tones{{37, 10}, {5000, 4}, {440, 2.5}};
  AlsaRecording recording;
  const auto start = Clock::now();
  {
    AlsaSink sink;
    for (const Tone& tone : tones) sink.play(tone);
    sink.idle();
    EXPECT_TRUE(sink.audible());
  }
  // The null device takes samples as fast as they come; the sink keeps the tones' time (the
  // last tone's end less the card's 0.1 s of latency).
  EXPECT_GE(secondsSince(start), 16.5 / kTicksPerSecond - 0.1);
  expectRecorded(recording.samples(), tones);
}

TEST(AlsaSink, ToneEdgesFadeInsteadOfClicking) {
  AlsaRecording recording;
  {
    AlsaSink sink;
    sink.play({1000, 2});
  }
  const std::vector<std::int16_t> samples = recording.samples();
  ASSERT_FALSE(samples.empty());
  EXPECT_LE(std::abs(samples.front()), testing::kSilenceLevel);
  EXPECT_LE(std::abs(samples.back()), testing::kSilenceLevel);
  // Within the fade no step between neighbours comes near the full swing of the wave.
  const auto ramp = static_cast<std::size_t>(AlsaSink::kRampSeconds * AlsaSink::kSampleRate);
  for (std::size_t i = 1; i < ramp / 4; ++i) {
    EXPECT_LT(std::abs(samples[i] - samples[i - 1]), AlsaSink::kAmplitude) << i;
    EXPECT_LT(std::abs(samples[samples.size() - i]), AlsaSink::kAmplitude / 2) << i;
  }
}

TEST(AlsaSink, KeepsTheDeviceOpenWhileTonesFollowAndReleasesItWhenQuiet) {
  AlsaRecording recording;
  AlsaSink sink;
  // The recording file starts anew whenever the device is opened.
  sink.play({700, 3});
  sink.idle();
  sink.play({1100, 3});
  sink.idle();
  expectRecorded(recording.samples(), {{700, 3}, {1100, 3}});

  std::this_thread::sleep_for(AlsaSink::kHoldOpen);
  sink.idle();
  sink.play({1500, 3});
  sink.idle();
  expectRecorded(recording.samples(), {{1500, 3}});
}

// Without a working card nothing may reach the terminal, and the tones keep their time.
TEST(AlsaSink, FallsSilentWithoutACardAndWhenTheCardFails) {
  AlsaRecording recording;
  for (const char* device : {testing::kMissingDevice, testing::kFailingDevice}) {
    SCOPED_TRACE(device);
    ::testing::internal::CaptureStderr();
    const auto start = Clock::now();
    {
      AlsaSink sink(device);
      for (int beep = 0; beep < 4; ++beep) sink.play({800, 4.5});
      sink.idle();
      EXPECT_FALSE(sink.audible());
    }
    EXPECT_GE(secondsSince(start), 18 / kTicksPerSecond);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  }
  EXPECT_FALSE(AlsaSink::deviceWorks(testing::kMissingDevice));
  EXPECT_TRUE(AlsaSink::deviceWorks());
}

}  // namespace
}  // namespace karomatik
#endif
