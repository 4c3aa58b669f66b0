// A temporary HOME whose .asoundrc gives ALSA devices for tests: the default device records
// raw samples into a file (the file plugin onto the null device), one writes into /dev/full
// (a card that fails while playing) and one names a card that does not exist.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace karomatik::testing {

inline constexpr const char* kFailingDevice = "karomatik_full";
inline constexpr const char* kMissingDevice = "karomatik_missing";

class AlsaRecording {
 public:
  // Points HOME at a new temporary folder with the .asoundrc and makes ALSA read its
  // configuration anew. Requires: no ALSA device is open.
  AlsaRecording();
  AlsaRecording(const AlsaRecording&) = delete;
  AlsaRecording& operator=(const AlsaRecording&) = delete;
  // Restores HOME and removes the folder.
  ~AlsaRecording();

  // What the default device recorded since it was last opened, as mono 16-bit samples.
  [[nodiscard]] std::vector<std::int16_t> samples() const;

 private:
  std::filesystem::path home_;
  std::optional<std::string> oldHome_;
};

}  // namespace karomatik::testing
