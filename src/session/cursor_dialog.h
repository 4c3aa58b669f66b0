// Choosing with the yellow cursor, for a field or a 2x2 block alike: the cursor keys move it
// with wrap-around, Enter chooses what is under it and Esc leaves the choice.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "rules/question.h"
#include "session/game.h"
#include "session/task.h"

namespace karomatik {

enum class CursorKey { enter, left, right, up, down, esc };

// The cursor code of a key: Enter, Esc or one of the four cursor keys; nothing for any other
// key (letters, digits, function keys).
[[nodiscard]] std::optional<CursorKey> cursorKeyFor(std::string_view key);

// The field one step from `field` for a cursor key, wrapping within 1..last on the axis it
// moves along; Enter and Esc stay. Requires: field within 1..last.
[[nodiscard]] Field steppedField(Field field, CursorKey key, int last);
// Steps the cursor one field for a cursor key (steppedField).
void stepCursor(GameState& state, CursorKey key, int last);
// The fields the cursor passes by single steps from `from` to `to` within 1..last, `to` last:
// down or up first, then right or left, each the shorter way round. Requires: both within
// 1..last.
[[nodiscard]] std::vector<Field> cursorWalk(Field from, Field to, int last);

// What the cursor covers: a field (last 9) or a 2x2 block by its top-left field (last 8).
struct CursorShape {
  int last;
  void (*highlight)(Console&, Field);
  void (*unhighlight)(Console&, const ScreenStyle&, const Board&, Field);
};
extern const CursorShape kFieldCursor;
extern const CursorShape kBlockCursor;

// Lets the current player move the highlighted cursor from the cursor fields until Enter
// (true) or Esc (false); keys other than those and the cursor keys are dropped. An answer
// given straight puts the cursor on its field and chooses it (a field) or leaves (no); the
// computer's walk steps it. Afterwards the cursor names the choice, which is still
// highlighted. The waits ask `question`.
[[nodiscard]] Task<bool> chooseWithCursor(Game& game, const CursorShape& shape,
                                          const Question& question);

// Lets the current player choose until he confirms one of `question`'s fields (others are
// refused with a beep and he chooses again from there) and returns true; that field is then
// at the cursor, still highlighted. Returns false on Esc.
[[nodiscard]] Task<bool> pickField(Game& game, const Question& question);

}  // namespace karomatik
