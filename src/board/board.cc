/*
 * Checks that the outermost rows and columns of the cell array are empty.
 */
#include "board/board.h"

namespace karomatik {

bool Board::ringIsEmpty() const {
  for (int i = 0; i < kSide; ++i) {
    const auto cell = [this](int row, int col) {
      return cells_[static_cast<std::size_t>(row * kSide + col)];
    };
    // One index runs along all four edges, so the corners are read twice.
    if (cell(0, i) != kEmpty || cell(kSide - 1, i) != kEmpty || cell(i, 0) != kEmpty ||
        cell(i, kSide - 1) != kEmpty) {
      return false;
    }
  }
  return true;
}

}  // namespace karomatik
