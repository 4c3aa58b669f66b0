// The game kept for `karomatik --resume`: one record in the player's own state directory,
// $XDG_STATE_HOME/karomatik (by default ~/.local/state/karomatik). The directory is created
// 0700 and used only while it is a real directory of his that nobody else may write to; the
// record is written atomically as a 0600 file, and no symbolic link is followed to it.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace karomatik {

// The state directory cannot be used safely, or a file in it not read or written; what()
// says why in one German sentence.
struct KeptGameUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The largest record the program reads back.
inline constexpr std::size_t kLargestKeptGame = 1 << 20;

// The state directory of the game for these values of XDG_STATE_HOME and HOME (either may be
// null); a relative XDG_STATE_HOME counts as unset. Empty when neither gives an absolute path.
[[nodiscard]] std::string keptGameDirectory(const char* stateHome, const char* home);

class KeptGame {
 public:
  // The kept game in `directory`; nothing is touched yet.
  explicit KeptGame(std::string directory) : directory_(std::move(directory)) {}

  // Replaces the kept game by `record`, creating the directory (and its missing parents) 0700
  // where needed: a new file written in full, then renamed over the old one. Throws
  // KeptGameUnavailable.
  void keep(std::string_view record) const;
  // The kept game's record; nothing when none is kept. Throws KeptGameUnavailable.
  [[nodiscard]] std::optional<std::string> load() const;
  // Removes the kept game, if there is one. Throws KeptGameUnavailable.
  void forget() const;
  // The path of the record, for messages.
  [[nodiscard]] std::string path() const;

 private:
  std::string directory_;
};

}  // namespace karomatik
