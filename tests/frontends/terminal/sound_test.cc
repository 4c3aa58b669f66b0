// The game's own tones on a sound card: the real speaker and the sink the game would choose,
// with the default ALSA device recorded into a file.
#ifdef KAROMATIK_HAVE_ALSA
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "frontends/terminal/alsa_sink.h"
#include "frontends/terminal/speaker.h"
#include "frontends/terminal/tone_sink_factory.h"
#include "rules/squares.h"
#include "session/turn_loop.h"
#include "support/alsa_recording.h"
#include "support/game_fixture.h"
#include "support/game_texts.h"
#include "support/key_script.h"
#include "support/tone_analysis.h"

namespace karomatik {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::expectTonesRecorded;

// The samples `tones` take on the card.
std::size_t samplesOf(const std::vector<Tone>& tones) {
  std::size_t samples = 0;
  for (const Tone& tone : tones) {
    samples += static_cast<std::size_t>(tone.ticks / kTicksPerSecond * AlsaSink::kSampleRate);
  }
  return samples;
}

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
  // Player 1 completes his square at (2, 2) and wins; "x" leaves the result.
  testing::GameFixture f(1,
                         "11.......\n1........\n.........\n.........\n.........\n.........\n"
                         ".........\n.........\n.........");
  f.console.playTonesOn(&sound.speaker);
  testing::press(f.console, testing::joined({testing::keysToChoose({2, 2}), {"x"}}));
  const auto start = Clock::now();
  f.run(playGame(f.game));
  // The card takes each tone as it starts: the last one is on it only 1.6 s after the first.
  EXPECT_LT(sound.recording.samples().size(), samplesOf(testing::kFanfare))
      << "the result screen waited for the fanfare";
  EXPECT_EQ(f.console.keysLeft(), 0u);
  expectTonesRecorded(sound.recorded(), AlsaSink::kSampleRate, testing::kFanfare);
  EXPECT_GT(Clock::now() - start, 2s);
}

TEST(GameSound, TheNearWinSignalSoundsInFull) {
  SoundFixture sound;
  testing::GameFixture f(2,
                         "22.......\n22.......\n.........\n.........\n.........\n.........\n"
                         ".........\n.........\n.........");
  f.console.playTonesOn(&sound.speaker);
  f.state().currentPlayer = 2;
  ASSERT_EQ(findSquares(f.state(), &f.game.events), Outcome::goesOn);
  showEvents(f.game);
  expectTonesRecorded(sound.recorded(), AlsaSink::kSampleRate, testing::kNearWinSignal);
}

// The card buffers only a moment of sound, so the queue of 32 fills in the tones' own time.
// The card takes each tone as it starts, so what it holds tells how many have started.
TEST(GameSound, PlayToneWaitsOnlyWhile32TonesAreQueued) {
  SoundFixture sound;
  constexpr Tone kTone{900, 9.1};  // 0.5 s
  const std::size_t oneTone = samplesOf({kTone});
  const auto start = Clock::now();
  for (int i = 0; i < 33; ++i) sound.speaker.playTone(kTone);  // one playing, 32 waiting
  EXPECT_LE(sound.recording.samples().size(), oneTone) << "the first 33 tones waited";
  sound.speaker.playTone(kTone);
  EXPECT_GT(Clock::now() - start, 100ms) << "the 34th tone did not wait";
  EXPECT_LE(sound.recording.samples().size(), 2 * oneTone)
      << "the 34th tone waited for more than the next tone to start";
}

}  // namespace
}  // namespace karomatik
#endif
