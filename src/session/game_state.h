// The session's record of a game: the rules' position and what only the screens need, the
// players' names and the yellow cursor.
#pragma once

#include <string>

#include "rules/per_player.h"
#include "rules/position.h"

namespace karomatik {

struct GameState : Position {
  PerPlayer<std::string> playerNames;  // 0 to 16 characters of codes 32 to 122
  int cursorRow = 0;                   // 1 to 9
  int cursorCol = 0;                   // 1 to 9
};

// The field under the cursor. Requires: cursorRow and cursorCol within 1..9.
[[nodiscard]] inline Field cursorField(const GameState& state) {
  return Field{state.cursorRow, state.cursorCol};
}

}  // namespace karomatik
