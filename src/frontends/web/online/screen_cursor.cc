/*
 * Collects the fields painted as full blocks in the highlight colour and decides whether they form
 * a single field, a 2x2 block or neither.
 */
#include "frontends/web/online/screen_cursor.h"

#include <algorithm>
#include <vector>

#include "present/board_paint.h"

namespace karomatik::web {

CursorReading readCursor(const TextScreen& screen) {
  std::vector<Field> lit;
  forEachField([&screen, &lit](Field field) {
    const Cell& cell = screen.cell(fieldScreenRow(field), fieldScreenCol(field));
    if (cell.code == kFullBlockCode && cell.fg == kHighlightColor) lit.push_back(field);
  });
  CursorReading reading{.lit = !lit.empty(), .shown = std::nullopt};
  if (lit.size() == 1) {
    // The bounds are checked before blockFields() is called; four lit fields in another
    // arrangement leave `shown` empty.
    reading.shown = ShownCursor{lit.front(), false};
  } else if (lit.size() == 4 && lit.front().row < kBoardSize && lit.front().col < kBoardSize &&
             std::equal(lit.begin(), lit.end(), blockFields(lit.front()).begin())) {
    reading.shown = ShownCursor{lit.front(), true};
  }
  return reading;
}

}  // namespace karomatik::web
