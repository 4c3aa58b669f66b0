/*
 * Looks through the fields and records whether none is empty.
 */
#include "board/board_full.h"

namespace karomatik {

void checkBoardFull(Game& game) {
  bool full = true;
  forEachField([&](Field field) {
    if (game.board[field] == kEmpty) full = false;
  });
  game.state.boardFull = full;
}

}  // namespace karomatik
