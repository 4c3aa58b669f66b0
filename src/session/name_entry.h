// The name entry: both players type their names, each with a one-line editor; Esc there ends
// the program.
#pragma once

#include <optional>
#include <string>

#include "rules/player_name.h"
#include "session/game.h"
#include "session/task.h"

namespace karomatik {

// Edits one name at the text cursor with the keys of `seat`: printable keys of codes 32 to
// 122 are appended up to 16 characters, Backspace removes the last one, other keys are
// ignored. Enter ends the line and gives the name; Esc gives nothing (the program ends).
[[nodiscard]] Task<std::optional<std::string>> readName(Game& game, Seat seat);

// Clears the screen and reads the names of player 1 (at his seat) and player 2 (at his) into
// playerNames; false when Esc asks to end the program.
[[nodiscard]] Task<bool> enterPlayerNames(Game& game);

}  // namespace karomatik
