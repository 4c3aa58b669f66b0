#include "board/board_paint.h"

#include <algorithm>
#include <cstdint>

namespace karomatik {
namespace {

// "███" in code page 437, ready to write: the whole board is repainted after every move.
constexpr std::string_view kFieldBlocks = "\xDB\xDB\xDB";

}  // namespace

void paintFieldInColor(Game& game, Field field, int color) {
  Console& console = game.console;
  console.setColor(color);
  console.moveCursor(fieldScreenRow(field), fieldScreenCol(field));
  console.writeCodes(kFieldBlocks);
  // Field rows end at screen row 21, so the line end never reaches the scrolling rows.
  console.newLine();
}

void paintField(Game& game, Field field) {
  paintFieldInColor(game, field, fieldColor(game.board[field]));
}

namespace {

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

void repaintBoard(Game& game) {
  // Fields that already look right are left alone; the last one is always painted, so the
  // colour and the cursor end as a full repaint leaves them.
  const Field last{kBoardSize, kBoardSize};
  forEachField([&game, last](Field field) {
    const int color = fieldColor(game.board[field]);
    if (field == last || !showsInColor(game.console.screen(), field, color)) {
      paintFieldInColor(game, field, color);
    }
  });
}

}  // namespace karomatik
