#include "frontends/terminal/alsa_sink.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "frontends/terminal/alsa_library.h"

namespace karomatik {
namespace {

// How far the device may run ahead of the clock: what it buffers.
constexpr unsigned kLatencyMicros = 100'000;
constexpr long kChunkFrames = 1024;

// The fade at a tone's edge, 0 at the edge and 1 after the ramp, flat at both ends (a
// smoothstep, close to a raised cosine; the math library is not loaded for it).
double edgeGain(long frame, long frames, long ramp) {
  const long fromEdge = std::min(frame, frames - 1 - frame);
  if (fromEdge >= ramp) return 1.0;
  const double t = static_cast<double>(fromEdge) / static_cast<double>(ramp);
  return t * t * (3.0 - 2.0 * t);
}

// `value` rounded to the nearest whole number, halves away from zero (as std::lround).
long rounded(double value) {
  const auto whole = static_cast<long>(value);  // toward zero
  const double rest = value - static_cast<double>(whole);
  if (rest >= 0.5) return whole + 1;
  if (rest <= -0.5) return whole - 1;
  return whole;
}

}  // namespace

AlsaSink::AlsaSink(std::string device) : device_(std::move(device)) {}

AlsaSink::~AlsaSink() {
  closeDevice();
}

bool AlsaSink::deviceWorks(const std::string& device) {
  const AlsaLibrary* alsa = alsaLibrary();
  if (alsa == nullptr) return false;
  snd_pcm_t* pcm = nullptr;
  // Non-blocking: a card held by another program must not stall the start of the game.
  if (alsa->pcmOpen(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
    return false;
  }
  alsa->pcmClose(pcm);
  return true;
}

void AlsaSink::prepare() {
  if (!deviceWorks(device_)) fail();
}

void AlsaSink::play(const Tone& tone) {
  const auto frames = static_cast<long>(rounded(tone.ticks / kTicksPerSecond * kSampleRate));
  if (frames <= 0) return;
  const auto start = Clock::now();
  const auto length = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(static_cast<double>(frames) / kSampleRate));

  if (!failed_ && (pcm_ != nullptr || openDevice()) && writeTone(tone, frames)) {
    // A real card blocks the writes once its buffer is full; a virtual one may take
    // everything at once, so the clock keeps the tones in their time either way.
    playedUntil_ = std::max(playedUntil_, start) + length;
    undrained_ = true;
    (void)pause_.sleepUntil(playedUntil_ - std::chrono::microseconds(kLatencyMicros));
  } else {
    (void)pause_.sleepUntil(start + length);
  }
  quietSince_ = Clock::now();
}

void AlsaSink::idle() {
  if (pcm_ == nullptr) return;
  if (undrained_) {
    alsa_->pcmDrain(pcm_);
    undrained_ = false;
    quietSince_ = Clock::now();
  }
  if (Clock::now() - quietSince_ >= kHoldOpen) closeDevice();
}

bool AlsaSink::openDevice() {
  alsa_ = alsaLibrary();
  if (alsa_ == nullptr ||
      alsa_->pcmOpen(&pcm_, device_.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0 ||
      alsa_->pcmNonblock(pcm_, 0) < 0 ||
      alsa_->pcmSetParams(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate,
                          1, kLatencyMicros) < 0) {
    fail();
    return false;
  }
  playedUntil_ = Clock::now();
  return true;
}

void AlsaSink::closeDevice() {
  if (pcm_ == nullptr) return;
  // Closing without the drain drops what the device still holds.
  if (undrained_ && !pause_.ended()) alsa_->pcmDrain(pcm_);
  alsa_->pcmClose(pcm_);
  pcm_ = nullptr;
  undrained_ = false;
}

void AlsaSink::fail() {
  if (pcm_ != nullptr) alsa_->pcmClose(pcm_);
  pcm_ = nullptr;
  undrained_ = false;
  failed_ = true;
  audible_ = false;
}

bool AlsaSink::writeTone(const Tone& tone, long frames) {
  // A drained device stays stopped until it is prepared again.
  if (alsa_->pcmState(pcm_) == SND_PCM_STATE_SETUP && alsa_->pcmPrepare(pcm_) < 0) {
    fail();
    return false;
  }
  const double step = tone.hz > 0 && tone.hz * 2 < static_cast<int>(kSampleRate)
                          ? static_cast<double>(tone.hz) / kSampleRate
                          : 0.0;  // above the card's range it would only alias: a rest
  const long ramp = std::min(static_cast<long>(kRampSeconds * kSampleRate), frames / 2);
  std::array<std::int16_t, kChunkFrames> chunk{};
  double phase = 0.0;
  for (long done = 0; done < frames;) {
    const long count = std::min(kChunkFrames, frames - done);
    for (long i = 0; i < count; ++i) {
      const double level = step == 0.0 ? 0.0 : (phase < 0.5 ? kAmplitude : -kAmplitude);
      chunk[static_cast<std::size_t>(i)] =
          static_cast<std::int16_t>(rounded(level * edgeGain(done + i, frames, ramp)));
      phase += step;
      if (phase >= 1.0) phase -= 1.0;
    }
    for (long written = 0; written < count;) {
      snd_pcm_sframes_t result = alsa_->pcmWritei(pcm_, chunk.data() + written,
                                                  static_cast<snd_pcm_uframes_t>(count - written));
      if (result < 0) result = alsa_->pcmRecover(pcm_, static_cast<int>(result), 1);
      if (result < 0) {
        fail();
        return false;
      }
      written += result;
    }
    done += count;
  }
  return true;
}

}  // namespace karomatik
