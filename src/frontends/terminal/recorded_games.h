// The terminal's side of the game record: the file that --replay plays back and the game that
// --resume continues, read and checked before the terminal is taken over (a record that does
// not fit is refused with one German line naming its line), and the game kept when the
// program is ended during it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontends/terminal/kept_game.h"
#include "record/game_recorder.h"

namespace karomatik {

// The largest record file that --replay reads.
inline constexpr std::size_t kLargestRecordFile = 8 << 20;

// What a record to play holds, or the one line that refuses it.
struct LoadedRecord {
  std::vector<GameRecord> games;
  std::optional<std::string> refusal;  // "karomatik: ..." without a line end
};

// The games of the record file at `path`, each checked on the rules.
[[nodiscard]] LoadedRecord loadRecordFile(const std::string& path);

// The game `kept` holds, checked on the rules; a refusal too when none is kept.
[[nodiscard]] LoadedRecord loadKeptGame(const KeptGame& kept);

// The kept game of this user's state directory, as the environment names it.
[[nodiscard]] KeptGame usersKeptGame();

// The last line after a game was kept: how to go on with it.
inline constexpr std::string_view kResumeHint =
    "Die Partie ist aufgehoben: karomatik --resume setzt sie fort.";

}  // namespace karomatik
