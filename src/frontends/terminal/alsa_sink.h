// The speaker on a sound card: each tone as a square wave through ALSA, and silence (in the
// tone's own time) once the card cannot be opened or is lost.
#pragma once

#include <atomic>
#include <chrono>
#include <string>

#include "console/tone.h"
#include "frontends/terminal/sink_pause.h"

using snd_pcm_t = struct _snd_pcm;  // NOLINT(bugprone-reserved-identifier): ALSA's own name

namespace karomatik {

struct AlsaLibrary;

class AlsaSink : public ToneSink {
 public:
  static constexpr unsigned kSampleRate = 48000;
  // Full scale is harsh for a square wave: a quarter of it is loud enough.
  static constexpr double kAmplitude = 0.25 * 32767;
  // Each tone fades in and out over this time, so that its edges do not click.
  static constexpr double kRampSeconds = 0.003;
  // After this long without a tone the device is released for other programs.
  static constexpr std::chrono::milliseconds kHoldOpen{1500};

  // Plays on the ALSA PCM `device`; loads and opens nothing until prepare() or the first tone.
  explicit AlsaSink(std::string device = "default");
  AlsaSink(const AlsaSink&) = delete;
  AlsaSink& operator=(const AlsaSink&) = delete;
  // Lets the device play out what it holds (unless stopped), then closes it.
  ~AlsaSink() override;

  // Whether `device` can be opened for playback now; it is closed again at once. Prints
  // nothing, whatever ALSA has to say; false when the ALSA library cannot be loaded.
  [[nodiscard]] static bool deviceWorks(const std::string& device = "default");

  // Tries the device once; when it does not open, the sink is silent (and not audible) for
  // good.
  void prepare() override;
  // Writes the tone to the device (opening it first when needed) and returns once the part
  // of it that the device has not buffered has had its time. Without a device it just waits.
  void play(const Tone& tone) override;
  // Drains the device when tones were written since the last drain; closes it once it has
  // been quiet for kHoldOpen.
  void idle() override;
  // False once the device could not be opened or failed; tones are then silent for good.
  // May be called from any thread.
  [[nodiscard]] bool audible() const override { return audible_.load(); }
  // Ends the wait for the tone playing; what the device still holds is dropped at the close.
  void stop() override { pause_.end(); }

 private:
  using Clock = std::chrono::steady_clock;

  bool openDevice();
  void closeDevice();
  void fail();
  // Writes `frames` samples of the tone; false when the device failed on the way.
  bool writeTone(const Tone& tone, long frames);

  std::string device_;
  // The library's functions; set once a device is opened, so valid whenever pcm_ is.
  const AlsaLibrary* alsa_ = nullptr;
  snd_pcm_t* pcm_ = nullptr;
  bool failed_ = false;
  std::atomic<bool> audible_{true};
  bool undrained_ = false;
  // When the device will have played all that was written to it.
  Clock::time_point playedUntil_{};
  Clock::time_point quietSince_{};
  SinkPause pause_;
};

}  // namespace karomatik
