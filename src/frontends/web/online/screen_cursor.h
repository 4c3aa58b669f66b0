// The yellow cursor as a screen of the board shows it, read back from the screen alone.
#pragma once

#include <optional>

#include "console/text_screen.h"
#include "rules/field.h"

namespace karomatik::web {

struct ShownCursor {
  Field field;         // the field, or a block's top-left field
  bool block = false;  // a 2x2 block's cursor
};

struct CursorReading {
  bool lit = false;                  // whether any field shows the cursor's yellow
  std::optional<ShownCursor> shown;  // the cursor, where the lit fields are a field or a block
};

[[nodiscard]] CursorReading readCursor(const TextScreen& screen);

}  // namespace karomatik::web
