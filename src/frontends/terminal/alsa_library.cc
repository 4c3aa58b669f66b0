/*
 * Looks up the ALSA functions by name in the shared library, all or none, and hands out one table
 * of pointers that the whole process shares.
 */
#include "frontends/terminal/alsa_library.h"

#include <dlfcn.h>

#include <optional>

namespace karomatik {
namespace {

// ALSA reports its errors on stderr, which is the terminal the game draws on.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The cast takes its type from the field passed in, so the compiler cannot notice a name paired
// with a field of another prototype.
template <typename Function>
bool find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

std::optional<AlsaLibrary> load() {
  void* handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::nullopt;
  AlsaLibrary alsa{};
  const bool complete = find(handle, "snd_lib_error_set_handler", alsa.libErrorSetHandler) &&
                        find(handle, "snd_pcm_open", alsa.pcmOpen) &&
                        find(handle, "snd_pcm_close", alsa.pcmClose) &&
                        find(handle, "snd_pcm_nonblock", alsa.pcmNonblock) &&
                        find(handle, "snd_pcm_set_params", alsa.pcmSetParams) &&
                        find(handle, "snd_pcm_state", alsa.pcmState) &&
                        find(handle, "snd_pcm_prepare", alsa.pcmPrepare) &&
                        find(handle, "snd_pcm_writei", alsa.pcmWritei) &&
                        find(handle, "snd_pcm_recover", alsa.pcmRecover) &&
                        find(handle, "snd_pcm_drain", alsa.pcmDrain);
  if (!complete) {
    dlclose(handle);
    return std::nullopt;
  }
  alsa.libErrorSetHandler(&ignoreAlsaError);
  // The handle stays open on success, because closing it could unload the code these pointers lead
  // to.
  return alsa;
}

}  // namespace

const AlsaLibrary* alsaLibrary() {
  // A failed load is kept as well, so later calls return nullptr without searching again.
  static const std::optional<AlsaLibrary> library = load();
  return library ? &*library : nullptr;
}

}  // namespace karomatik
