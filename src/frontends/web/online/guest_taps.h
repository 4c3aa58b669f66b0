// A tap on a guest's page as the keys it stands for: the guest knows nothing of the game but
// the screen the host sends, so the cursor a tap walks is the one that screen shows, or where
// the keys of an earlier tap that the host has not answered yet will take it.
#pragma once

#include <string>
#include <vector>

#include "console/text_screen.h"
#include "rules/field.h"

namespace karomatik::web {

class GuestTaps {
 public:
  // The keys (named as key_names.h names them) for a tap on screen cell `row`, `col`
  // (1-based) on `screen`, the host's last, as a tap acts in a local game: where the board
  // shows the yellow cursor (a field, or a 2x2 block by its top-left field), the cursor keys
  // that walk it to the tapped field, or Enter when it stands there already; nothing for a
  // tap beside that board, while the extra question is asked or where the highlight is no
  // cursor; Enter on every other screen (the title, the names, the target, the result, the
  // help). While the screen shows the cursor on the way of the last walk, short of its end,
  // the keys are still under way and the next walk starts from that end.
  [[nodiscard]] std::vector<std::string> keysFor(const TextScreen& screen, int row, int col);

 private:
  // The fields the cursor passes on the walks still under way, in order, their end last.
  std::vector<Field> way_;
};

}  // namespace karomatik::web
