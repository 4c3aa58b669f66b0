#include "frontends/web/online/guest_taps.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "frontends/web/online/screen_cursor.h"
#include "present/board_geometry.h"
#include "present/extras_panel.h"
#include "present/prompt_line.h"

namespace karomatik::web {

std::vector<std::string> GuestTaps::keysFor(const TextScreen& screen, int row, int col) {
  if (screen.rowText(kPromptRow).find(kExtraQuestion) != std::string::npos) return {};
  const CursorReading reading = readCursor(screen);
  const std::optional<ShownCursor>& cursor = reading.shown;
  if (!way_.empty() && (!cursor || cursor->field == way_.back() ||
                        std::find(way_.begin(), way_.end(), cursor->field) == way_.end())) {
    way_.clear();  // the walk is over, or something else moved the cursor
  }
  if (!reading.lit) return {"Enter"};
  const std::optional<Field> tapped = fieldAtScreenCell(row, col);
  if (!cursor || !tapped) return {};
  // The block cursor marks the top-left field of a 2x2 block.
  const int last = cursor->block ? kBoardSize - 1 : kBoardSize;
  const Field target{std::min(tapped->row, last), std::min(tapped->col, last)};
  if (way_.empty()) way_.push_back(cursor->field);
  Field at = way_.back();
  std::vector<std::string> keys;
  // Up or down first, then sideways, each step on the way.
  const auto walk = [this, &keys, &at](int Field::*axis, int to, std::string_view less,
                                       std::string_view more) {
    while (at.*axis != to) {
      keys.emplace_back(at.*axis > to ? less : more);
      at.*axis += at.*axis > to ? -1 : 1;
      way_.push_back(at);
    }
  };
  walk(&Field::row, target.row, "Up", "Down");
  walk(&Field::col, target.col, "Left", "Right");
  if (keys.empty()) {
    keys.emplace_back("Enter");
    way_.clear();
  }
  return keys;
}

}  // namespace karomatik::web
