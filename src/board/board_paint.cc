#include "board/board_paint.h"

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

void repaintBoard(Game& game) {
  forEachField([&game](Field field) { paintField(game, field); });
}

}  // namespace karomatik
