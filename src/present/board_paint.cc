#include "present/board_paint.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace karomatik {
namespace {

constexpr int kFieldWidth = 3;

// Whether the screen already shows `field` as painting it with `code` in `color` would leave
// it. The cells are compared as words, each as one load.
bool showsAs(const TextScreen& screen, Field field, std::uint8_t code, int color) {
  const std::uint32_t painted =
      cellWord(Cell{code, static_cast<std::uint8_t>(color),
                    static_cast<std::uint8_t>(screen.background()), false});
  const Cell* const cells = &screen.cell(fieldScreenRow(field), fieldScreenCol(field));
  return std::all_of(cells, cells + kFieldWidth,
                     [painted](const Cell& cell) { return cellWord(cell) == painted; });
}

void paintBlocks(Console& console, Field field, std::uint8_t code, int color) {
  const auto ch = static_cast<char>(code);
  const std::array<char, kFieldWidth> blocks = {ch, ch, ch};
  console.setColor(color);
  console.moveCursor(fieldScreenRow(field), fieldScreenCol(field));
  console.writeCodes(std::string_view(blocks.data(), blocks.size()));
  // Field rows end at screen row 21, so the line end never reaches the scrolling rows.
  console.newLine();
}

}  // namespace

void paintFieldInColor(Console& console, Field field, int color) {
  paintBlocks(console, field, kFullBlockCode, color);
}

void paintFieldValue(Console& console, const ScreenStyle& style, Field field, int value) {
  paintBlocks(console, field, fieldCode(style, value), fieldColor(value));
}

void paintField(Console& console, const ScreenStyle& style, const Board& board, Field field) {
  paintFieldValue(console, style, field, board[field]);
}

void repaintBoard(Console& console, const ScreenStyle& style, const Board& board) {
  // Fields that already look right are left alone; the last one is always painted, so the
  // colour and the cursor end as a full repaint leaves them.
  const Field last{kBoardSize, kBoardSize};
  forEachField([&console, &style, &board, last](Field field) {
    const int value = board[field];
    const std::uint8_t code = fieldCode(style, value);
    const int color = fieldColor(value);
    if (field == last || !showsAs(console.screen(), field, code, color)) {
      paintBlocks(console, field, code, color);
    }
  });
}

void highlightBlock(Console& console, Field topLeft) {
  for (const Field field : blockFields(topLeft)) paintFieldInColor(console, field, kHighlightColor);
}

void paintBlock(Console& console, const ScreenStyle& style, const Board& board, Field topLeft) {
  for (const Field field : blockFields(topLeft)) paintField(console, style, board, field);
}

}  // namespace karomatik
