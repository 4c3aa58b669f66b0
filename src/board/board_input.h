// Choosing a field with the yellow cursor: the cursor keys move it with wrap-around, Enter
// chooses the field under it and Esc abandons the choice.
#pragma once

#include <optional>
#include <string_view>

#include "board/board.h"
#include "game/game.h"

namespace karomatik {

// The field under the cursor. Requires: cursorRow and cursorCol within 1..9.
[[nodiscard]] Field cursorField(const GameState& state);

// The cursor code of a key: Enter, Esc or one of the four cursor keys; nothing for any other
// key (letters, digits, function keys).
[[nodiscard]] std::optional<CursorKey> cursorKeyFor(std::string_view key);

// Steps the cursor one field for a cursor-key code, wrapping within 1..last on the axis it
// moves along; Enter and Esc leave it alone. Requires: the cursor within 1..last.
void stepCursor(GameState& state, CursorKey key, int last);

// Draws the field under the cursor in its own colour again, which removes the highlight.
void paintFieldAtCursor(Game& game);

// Waits for Enter, Esc or a cursor key and returns its code; other keys are dropped silently.
[[nodiscard]] CursorKey waitCursorKey(Console& console);

// Whether `key` steps a cursor (left, right, up, down) rather than ending the choice.
[[nodiscard]] constexpr bool isCursorStep(CursorKey key) {
  return key != CursorKey::enter && key != CursorKey::esc;
}

// Waits for Enter, Esc or a cursor key and stores its code in cursorKey; other keys are
// dropped silently. Before it returns a cursor key it removes the highlight.
void readCursorKey(Game& game);

// Lets the player move the highlighted cursor from (cursorRow, cursorCol) until Enter or Esc.
// Afterwards the cursor names the field, escPressed tells whether Esc ended the choice, and
// the field under the cursor is still highlighted.
void chooseField(Game& game);

// Lets the current player choose until he confirms a field holding `required` (others are
// refused with a beep and he chooses again from there) and returns true; that field is then
// at the cursor, still highlighted. Returns false on Esc, with escPressed clear again.
[[nodiscard]] bool pickField(Game& game, int required);

}  // namespace karomatik
