/*
 * Moves a highlighted cursor over the board until the player confirms or leaves, with one loop for
 * fields and blocks alike. chooseWithCursor waits on the game's mailbox, turns each input into a
 * move or an end, and keeps the cursor in game.state, so its place lasts from one call to the
 * next. pickField repeats that choice until the field is one the question allows. steppedField
 * holds the wrap rule for both the live cursor and cursorWalk, so a planned walk passes the fields
 * the keys would.
 */
#include "session/cursor_dialog.h"

#include <array>
#include <cassert>
#include <utility>
#include <vector>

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

// Corrects a single step over an edge: with last 9, 0 becomes 9 and 10 becomes 1. It is no modulo:
// a value further out also lands on the edge.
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
// A block is named by its top-left field, so its last row and column are one less than the
// board's; otherwise it would reach over the edge.
const CursorShape kBlockCursor = {kBoardSize - 1, highlightBlock, paintBlock};

std::optional<CursorKey> cursorKeyFor(std::string_view key) {
  // Every key of every move comes here: the table is searched only for keys of its lengths.
  if (key.size() != 1 && (key.size() != 2 || key.front() != '\0')) return std::nullopt;
  for (const auto& [text, code] : kCursorKeys) {
    if (key == text) return code;
  }
  return std::nullopt;
}

Field steppedField(Field field, CursorKey key, int last) {
  assert(field.row >= 1 && field.row <= last && field.col >= 1 && field.col <= last);
  switch (key) {
    case CursorKey::left:
      return {field.row, wrapped(field.col - 1, last)};
    case CursorKey::right:
      return {field.row, wrapped(field.col + 1, last)};
    case CursorKey::up:
      return {wrapped(field.row - 1, last), field.col};
    case CursorKey::down:
      return {wrapped(field.row + 1, last), field.col};
    case CursorKey::enter:
    case CursorKey::esc:
      break;
  }
  return field;
}

void stepCursor(GameState& state, CursorKey key, int last) {
  const Field field = steppedField(cursorField(state), key, last);
  state.cursorRow = field.row;
  state.cursorCol = field.col;
}

std::vector<Field> cursorWalk(Field from, Field to, int last) {
  std::vector<Field> walk;
  // The steps along one axis, the shorter way round (forward when both are as long).
  const auto walkAxis = [&](int start, int end, CursorKey forward, CursorKey backward) {
    // Adding last keeps the remainder from going negative: from 8 to 2 with last 9, ahead is 3, so
    // the walk goes forward over 9 and 1 to 2 instead of 6 steps back.
    const int ahead = (end - start + last) % last;
    const bool goForward = ahead <= last - ahead;
    const int steps = goForward ? ahead : last - ahead;
    for (int step = 0; step < steps; ++step) {
      // Changes the outer from, so the column walk starts in the row that the row walk reached.
      from = steppedField(from, goForward ? forward : backward, last);
      walk.push_back(from);
    }
  };
  walkAxis(from.row, to.row, CursorKey::down, CursorKey::up);
  walkAxis(from.col, to.col, CursorKey::right, CursorKey::left);
  return walk;
}

Task<bool> chooseWithCursor(Game& game, const CursorShape& shape, const Question& question) {
  GameState& state = game.state;
  const SessionQuestion asked{seatOf(state.currentPlayer), Asked::turn, question};
  // The highlight leaves the old place before the cursor moves.
  const auto moveTo = [&](Field field) {
    shape.unhighlight(game.console, game.style, state.board, cursorField(state));
    state.cursorRow = field.row;
    state.cursorCol = field.col;
  };
  for (;;) {
    shape.highlight(game.console, cursorField(state));
    // Keys other than Enter, Esc and the cursor keys are dropped. The wait is written out
    // here rather than as a step of its own: it runs for every key of every move.
    std::optional<CursorKey> code;
    while (!code) {
      // The reference points into the mailbox, where the next delivery overwrites it, so
      // everything needed is read before waiting again.
      const SeatInput& input = co_await game.keys.next(asked);
      if (input.answer) {
        if (input.answer->kind != Answer::Kind::field) co_return false;
        moveTo(input.answer->field);
        shape.highlight(game.console, cursorField(state));
        co_return true;
      }
      if (input.cursorTo) {
        moveTo(*input.cursorTo);
        // Leaves code empty, so the outer loop starts over and highlights the new place.
        break;
      }
      code = cursorKeyFor(input.key);
    }
    if (!code) continue;
    const CursorKey key = *code;
    if (key == CursorKey::enter) co_return true;
    if (key == CursorKey::esc) co_return false;
    shape.unhighlight(game.console, game.style, state.board, cursorField(state));
    stepCursor(state, key, shape.last);
  }
}

Task<bool> pickField(Game& game, const Question& question) {
  for (;;) {
    const bool chosen = co_await chooseWithCursor(game, kFieldCursor, question);
    if (!chosen) co_return false;
    if ((question.fields & fieldBit(cursorField(game.state))) != 0) co_return true;
    game.console.beep();
  }
}

}  // namespace karomatik
