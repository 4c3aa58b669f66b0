#include "board/board_paint.h"

namespace karomatik {

void paintFieldInColor(Game& game, Field field, int color) {
  Console& console = game.console;
  console.setColor(color);
  // Field rows end at screen row 21, so the line end never reaches the scrolling rows.
  console.writeLineAt(fieldScreenRow(field), fieldScreenCol(field), "███");
}

void paintField(Game& game, Field field) {
  paintFieldInColor(game, field, fieldColor(game.board[field]));
}

void repaintBoard(Game& game) {
  forEachField([&game](Field field) { paintField(game, field); });
}

}  // namespace karomatik
