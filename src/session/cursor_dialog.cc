#include "session/cursor_dialog.h"

#include <array>
#include <cassert>
#include <utility>

#include "console/keys.h"
#include "present/board_paint.h"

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

int wrapped(int value, int last) {
  if (value < 1) return last;
  if (value > last) return 1;
  return value;
}

}  // namespace

const CursorShape kFieldCursor = {
    kBoardSize,
    [](Console& console, Field field) { paintFieldInColor(console, field, kHighlightColor); },
    paintField};
const CursorShape kBlockCursor = {kBoardSize - 1, highlightBlock, paintBlock};

std::optional<CursorKey> cursorKeyFor(std::string_view key) {
  // Every key of every move comes here: the table is searched only for keys of its lengths.
  if (key.size() != 1 && (key.size() != 2 || key.front() != '\0')) return std::nullopt;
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

Task<bool> chooseWithCursor(Game& game, const CursorShape& shape, HelpTopic topic) {
  GameState& state = game.state;
  for (;;) {
    shape.highlight(game.console, cursorField(state));
    // Keys other than Enter, Esc and the cursor keys are dropped. The wait is written out
    // here rather than as a step of its own: it runs for every key of every move.
    std::optional<CursorKey> code;
    while (!code) code = cursorKeyFor(co_await game.keys.next(seatOf(state.currentPlayer), topic));
    const CursorKey key = *code;
    if (key == CursorKey::enter) co_return true;
    if (key == CursorKey::esc) co_return false;
    // The highlight leaves the old place before the cursor steps.
    shape.unhighlight(game.console, game.style, state.board, cursorField(state));
    stepCursor(state, key, shape.last);
  }
}

Task<bool> pickField(Game& game, FieldSet allowed, HelpTopic topic) {
  for (;;) {
    const bool chosen = co_await chooseWithCursor(game, kFieldCursor, topic);
    if (!chosen) co_return false;
    if ((allowed & fieldBit(cursorField(game.state))) != 0) co_return true;
    game.console.beep();
  }
}

}  // namespace karomatik
