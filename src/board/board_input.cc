/*
 * Turns key presses into cursor steps and a chosen field. pickField repeats chooseField, which
 * highlights the field under the cursor, waits in readCursorKey and steps on until Enter or Esc.
 * The cursor, the last key and the Esc flag pass between them through GameState. The old field
 * must be repainted before the cursor steps, because the repaint finds it by the cursor's
 * position.
 */
#include "board/board_input.h"

#include <array>
#include <cassert>
#include <utility>

#include "board/board_paint.h"
#include "console/keys.h"

namespace karomatik {
namespace {

constexpr std::array<std::pair<std::string_view, CursorKey>, 6> kCursorKeys = {{
    {keys::kEnter, CursorKey::enter},
    {keys::kEsc, CursorKey::esc},
    {keys::kUp, CursorKey::up},
    {keys::kLeft, CursorKey::left},
    {keys::kRight, CursorKey::right},
    {keys::kDown, CursorKey::down},
}};

// With `last` 9, a step left from 1 gives 0 and wraps to 9, and a step right from 9 gives 10 and
// wraps to 1.
int wrapped(int value, int last) {
  if (value < 1) return last;
  if (value > last) return 1;
  return value;
}

}  // namespace

Field cursorField(const GameState& state) {
  return Field{state.cursorRow, state.cursorCol};
}

std::optional<CursorKey> cursorKeyFor(std::string_view key) {
  for (const auto& [text, code] : kCursorKeys) {
    if (key == text) return code;
  }
  return std::nullopt;
}

void stepCursor(GameState& state, CursorKey key, int last) {
  assert(state.cursorRow >= 1 && state.cursorRow <= last);
  assert(state.cursorCol >= 1 && state.cursorCol <= last);
  switch (key) {
    case CursorKey::left:
      state.cursorCol = wrapped(state.cursorCol - 1, last);
      break;
    case CursorKey::right:
      state.cursorCol = wrapped(state.cursorCol + 1, last);
      break;
    case CursorKey::up:
      state.cursorRow = wrapped(state.cursorRow - 1, last);
      break;
    case CursorKey::down:
      state.cursorRow = wrapped(state.cursorRow + 1, last);
      break;
    case CursorKey::enter:
    case CursorKey::esc:
      break;
  }
}

void paintFieldAtCursor(Game& game) {
  paintField(game, cursorField(game.state));
}

CursorKey waitCursorKey(Console& console) {
  for (;;) {
    if (const std::optional<CursorKey> key = cursorKeyFor(console.waitKey())) return *key;
  }
}

void readCursorKey(Game& game) {
  const CursorKey key = waitCursorKey(game.console);
  if (isCursorStep(key)) paintFieldAtCursor(game);
  game.state.cursorKey = key;
}

void chooseField(Game& game) {
  GameState& state = game.state;
  for (;;) {
    // Cleared on each pass, so an Esc left from an earlier choice can't be taken for this one.
    state.escPressed = false;
    paintFieldInColor(game, cursorField(state), kHighlightColor);
    readCursorKey(game);
    if (state.cursorKey == CursorKey::enter) return;
    if (state.cursorKey == CursorKey::esc) {
      state.escPressed = true;
      return;
    }
    // Enter and Esc have returned by now, so the key is a step; the next pass highlights the new
    // field.
    stepCursor(state, state.cursorKey, kBoardSize);
  }
}

bool pickField(Game& game, int required) {
  GameState& state = game.state;
  for (;;) {
    chooseField(game);
    if (state.escPressed) {
      // The false result already reports the Esc, so the flag is not left set for later readers.
      state.escPressed = false;
      return false;
    }
    if (game.board[cursorField(state)] == required) return true;
    game.console.beep();
  }
}

}  // namespace karomatik
