/*
 * Gives a test its own ALSA setup for as long as an AlsaRecording lives. The constructor writes
 * the configuration into a fresh folder and points HOME there, samples() reads back the raw file
 * of the default device, and the destructor undoes the setup.
 */
#ifdef KAROMATIK_HAVE_ALSA
#include "support/alsa_recording.h"

#include <alsa/asoundlib.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace karomatik::testing {
namespace {

constexpr const char* kRecordingFile = "default.raw";

std::filesystem::path makeTemporaryHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "karomatik-alsa-XXXXXX");
  // mkdtemp writes the chosen name over the X's in place, so pattern has to be a writable string
  // and holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace

AlsaRecording::AlsaRecording() : home_(makeTemporaryHome()) {
  std::ofstream rc(home_ / ".asoundrc");
  rc << "pcm.!default {\n"
     << "  type file\n  slave.pcm \"null\"\n  format \"raw\"\n"
     << "  file \"" << (home_ / kRecordingFile).string() << "\"\n}\n"
     << "pcm." << kFailingDevice << " {\n"
     << "  type file\n  slave.pcm \"null\"\n  format \"raw\"\n  file \"/dev/full\"\n}\n"
     << "pcm." << kMissingDevice << " {\n  type hw\n  card 31\n}\n";
  rc.close();
  // Copied before setenv, which may invalidate the pointer from getenv. oldHome_ stays empty when
  // HOME was unset, and the destructor then unsets it again.
  if (const char* home = std::getenv("HOME")) oldHome_ = home;
  setenv("HOME", home_.c_str(), 1);
  snd_config_update_free_global();
}

AlsaRecording::~AlsaRecording() {
  if (oldHome_) {
    setenv("HOME", oldHome_->c_str(), 1);
  } else {
    unsetenv("HOME");
  }
  snd_config_update_free_global();
  std::error_code ignored;
  std::filesystem::remove_all(home_, ignored);
}

std::vector<std::int16_t> AlsaRecording::samples() const {
  std::ifstream in(home_ / kRecordingFile, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
  // The division drops an odd last byte: 5 bytes give 2 samples.
  std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
  // An empty recording has no buffer to copy to, and memcpy may not be given none.
  if (!samples.empty()) {
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
  }
  return samples;
}

}  // namespace karomatik::testing
#endif
