// The functions of the ALSA library, opened at run time on first use: a game that sounds no
// tone, or runs where no ALSA library is installed, never loads it.
#pragma once

#include <alsa/asoundlib.h>

namespace karomatik {

// The ALSA functions the sound card sink calls, with ALSA's own prototypes.
struct AlsaLibrary {
  decltype(&snd_lib_error_set_handler) libErrorSetHandler;
  decltype(&snd_pcm_open) pcmOpen;
  decltype(&snd_pcm_close) pcmClose;
  decltype(&snd_pcm_nonblock) pcmNonblock;
  decltype(&snd_pcm_set_params) pcmSetParams;
  decltype(&snd_pcm_state) pcmState;
  decltype(&snd_pcm_prepare) pcmPrepare;
  decltype(&snd_pcm_writei) pcmWritei;
  decltype(&snd_pcm_recover) pcmRecover;
  decltype(&snd_pcm_drain) pcmDrain;
};

// Loads libasound.so.2 on the first call (from any thread, once) and keeps it for the rest of
// the run, with ALSA's messages on stderr silenced; nullptr when the library or one of the
// functions cannot be found.
[[nodiscard]] const AlsaLibrary* alsaLibrary();

}  // namespace karomatik
