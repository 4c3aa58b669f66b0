// The game's own tones on a sound card: the real speaker and the sink the game would choose,
// with the default ALSA device recorded into a file.
#ifdef KAROMATIK_HAVE_ALSA
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "console/alsa_sink.h"
#include "console/speaker.h"
#include "console/tone_sink_factory.h"
#include "game/game.h"
#include "scoring/squares.h"
#include "support/alsa_recording.h"
#include "support/game_fixture.h"
#include "support/tone_analysis.h"

namespace karomatik {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::expectTonesRecorded;

struct SoundFixture {
  testing::AlsaRecording recording;  // first: ALSA must read its configuration from here
  Speaker speaker{openToneSink()};

  // Plays everything still queued and closes the device, so the file holds it all.
  std::vector<std::int16_t> recorded() {
    speaker.waitUntilPlayed();
    return recording.samples();
  }
};

TEST(GameSound, AKeyEndsTheResultAtOnceWhileTheFanfarePlaysOn) {
  SoundFixture sound;
  ASSERT_TRUE(sound.speaker.audible());
  testing::GameFixture f(1,
                         "11.......\n11.......\n.........\n.........\n.........\n.........\n"
                         ".........\n.........\n.........");
  f.console.playTonesOn(&sound.speaker);
  f.console.pressKey("x");
  const auto start = Clock::now();
  EXPECT_THROW(findSquares(f.game), GameOver);
  EXPECT_LT(Clock::now() - start, 100ms) << "the result screen waited for the fanfare";
  expectTonesRecorded(sound.recorded(), AlsaSink::kSampleRate,
                      {{600, 10}, {1000, 10}, {1400, 10}, {1800, 10}});
  EXPECT_GT(Clock::now() - start, 2s);
}

TEST(GameSound, TheNearWinSignalSoundsInFull) {
  SoundFixture sound;
  testing::GameFixture f(2,
                         "22.......\n22.......\n.........\n.........\n.........\n.........\n"
                         ".........\n.........\n.........");
  f.console.playTonesOn(&sound.speaker);
  f.state().currentPlayer = 2;
  findSquares(f.game);
  expectTonesRecorded(sound.recorded(), AlsaSink::kSampleRate, {{800, 15}, {1200, 15}, {1600, 20}});
}

// The card buffers only a moment of sound, so the queue of 32 fills in the tones' own time.
TEST(GameSound, PlayToneWaitsOnlyWhile32TonesAreQueued) {
  SoundFixture sound;
  constexpr Tone kTone{900, 5};  // 0.27 s
  const auto start = Clock::now();
  for (int i = 0; i < 33; ++i) sound.speaker.playTone(kTone);  // one playing, 32 waiting
  EXPECT_LT(Clock::now() - start, 50ms);
  sound.speaker.playTone(kTone);
  EXPECT_GT(Clock::now() - start, 100ms) << "the 34th tone did not wait";
  EXPECT_LT(Clock::now() - start, 1s);
}

}  // namespace
}  // namespace karomatik
#endif
