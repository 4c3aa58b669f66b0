// The screen and the tones in the form the page's workers read them out of a module's memory:
// per cell its code page 437 code, foreground, background and blink, then the border colour;
// tones as pairs of frequency and length in thousandths of a tick.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/text_screen.h"
#include "console/tone.h"

namespace karomatik::web {

using ScreenCells = std::array<std::uint8_t, kScreenRows * kScreenCols * 4 + 1>;

inline void putCells(const TextScreen& screen, ScreenCells& cells) {
  std::size_t at = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell& cell = screen.cell(row, col);
      cells[at++] = cell.code;
      cells[at++] = cell.fg;
      cells[at++] = cell.bg;
      cells[at++] = cell.blink ? 1 : 0;
    }
  }
  cells[at] = static_cast<std::uint8_t>(screen.border());
}

inline void putTones(const std::vector<Tone>& taken, std::vector<std::int32_t>& tones) {
  tones.clear();
  for (const Tone& tone : taken) {
    tones.push_back(tone.hz);
    tones.push_back(static_cast<std::int32_t>(tone.ticks * 1000 + 0.5));
  }
}

}  // namespace karomatik::web
