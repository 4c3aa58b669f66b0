#include "present/board_paint.h"

#include <algorithm>
#include <cstdint>

namespace karomatik {
namespace {

// "███" in code page 437, ready to write: the whole board is repainted after every move.
constexpr std::string_view kFieldBlocks = "\xDB\xDB\xDB";

// Whether the screen already shows `field` as painting it in `color` would leave it. The
// cells are compared as words, each as one load.
bool showsInColor(const TextScreen& screen, Field field, int color) {
  const std::uint32_t painted =
      cellWord(Cell{0xDB, static_cast<std::uint8_t>(color),
                    static_cast<std::uint8_t>(screen.background()), false});
  const Cell* const cells = &screen.cell(fieldScreenRow(field), fieldScreenCol(field));
  return std::all_of(cells, cells + kFieldBlocks.size(),
                     [painted](const Cell& cell) { return cellWord(cell) == painted; });
}

}  // namespace

void paintFieldInColor(Console& console, Field field, int color) {
  console.setColor(color);
  console.moveCursor(fieldScreenRow(field), fieldScreenCol(field));
  console.writeCodes(kFieldBlocks);
  // Field rows end at screen row 21, so the line end never reaches the scrolling rows.
  console.newLine();
}

void paintField(Console& console, const Board& board, Field field) {
  paintFieldInColor(console, field, fieldColor(board[field]));
}

void repaintBoard(Console& console, const Board& board) {
  // Fields that already look right are left alone; the last one is always painted, so the
  // colour and the cursor end as a full repaint leaves them.
  const Field last{kBoardSize, kBoardSize};
  forEachField([&console, &board, last](Field field) {
    const int color = fieldColor(board[field]);
    if (field == last || !showsInColor(console.screen(), field, color)) {
      paintFieldInColor(console, field, color);
    }
  });
}

void highlightBlock(Console& console, Field topLeft) {
  for (const Field field : blockFields(topLeft)) paintFieldInColor(console, field, kHighlightColor);
}

void paintBlock(Console& console, const Board& board, Field topLeft) {
  for (const Field field : blockFields(topLeft)) paintField(console, board, field);
}

}  // namespace karomatik
