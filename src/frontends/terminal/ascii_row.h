// A row of the screen model as a terminal without UTF-8 shows it: a German letter that
// ASCII writes with two (ä as ae, ß as ss) takes two cells, and the text after it moves right
// into the blanks that follow, so every column after those blanks stays where it was.
#pragma once

#include <array>

#include "console/text_screen.h"

namespace karomatik {

struct AsciiRow {
  // Code page 437 cells, each expanded letter as two ASCII cells in its colours.
  std::array<Cell, kScreenCols> cells{};
  // Cells cut off at the row's end because no blanks followed to take the longer text.
  int cutOff = 0;
};

// `row` (kScreenCols cells) with its two-letter German characters written out. The room
// comes from runs of two or more equal blank, shade, block or horizontal line cells after
// the letter: each such run gives up cells, keeping one; at the row's end a lone one goes
// too. Where the row has no such room, the text runs off its end and the last cells are cut.
[[nodiscard]] AsciiRow asciiRow(const Cell* row);

// Whether some cell of `row` (kScreenCols cells) is a letter asciiRow writes out.
[[nodiscard]] bool needsAsciiExpansion(const Cell* row);

}  // namespace karomatik
