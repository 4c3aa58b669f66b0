// Choosing with the yellow cursor, for a field or a 2x2 block alike: the cursor keys move it
// with wrap-around, Enter chooses what is under it and Esc leaves the choice.
#pragma once

#include <optional>
#include <string_view>

#include "session/game.h"
#include "session/task.h"

namespace karomatik {

enum class CursorKey { enter, left, right, up, down, esc };

// The cursor code of a key: Enter, Esc or one of the four cursor keys; nothing for any other
// key (letters, digits, function keys).
[[nodiscard]] std::optional<CursorKey> cursorKeyFor(std::string_view key);

// Steps the cursor one field for a cursor key, wrapping within 1..last on the axis it moves
// along; Enter and Esc leave it alone. Requires: the cursor within 1..last.
void stepCursor(GameState& state, CursorKey key, int last);

// What the cursor covers: a field (last 9) or a 2x2 block by its top-left field (last 8).
struct CursorShape {
  int last;
  void (*highlight)(Console&, Field);
  void (*unhighlight)(Console&, const ScreenStyle&, const Board&, Field);
};
extern const CursorShape kFieldCursor;
extern const CursorShape kBlockCursor;

// Lets the current player move the highlighted cursor from the cursor fields until Enter
// (true) or Esc (false); keys other than those and the cursor keys are dropped. Afterwards
// the cursor names the choice, which is still highlighted. The key waits stand on `topic`.
[[nodiscard]] Task<bool> chooseWithCursor(Game& game, const CursorShape& shape, HelpTopic topic);

// Lets the current player choose until he confirms a field of `allowed` (others are refused
// with a beep and he chooses again from there) and returns true; that field is then at the
// cursor, still highlighted. Returns false on Esc. The key waits stand on `topic`.
[[nodiscard]] Task<bool> pickField(Game& game, FieldSet allowed, HelpTopic topic);

}  // namespace karomatik
