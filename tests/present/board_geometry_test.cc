#include "present/board_geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace karomatik {
namespace {

TEST(BoardGeometry, EveryCellOfAFieldAndTheFrameAboveAndLeftOfItHitTheField) {
  forEachField([](Field field) {
    const int row = fieldScreenRow(field);
    const int col = fieldScreenCol(field);
    SCOPED_TRACE(std::to_string(field.row) + "," + std::to_string(field.col));
    // The field's three cells (the right-hand one once went to its neighbour), the frame line
    // left of it and the one above, and the corner between.
    for (const auto& [r, c] :
         {std::pair{row, col}, std::pair{row, col + 1}, std::pair{row, col + 2},
          std::pair{row, col - 1}, std::pair{row - 1, col + 1}, std::pair{row - 1, col - 1}}) {
      EXPECT_EQ(fieldAtScreenCell(r, c), field) << "cell " << r << "," << c;
    }
  });
}

TEST(BoardGeometry, CellsOffTheBoardHitNothing) {
  const Field last{kBoardSize, kBoardSize};
  for (const auto& [row, col] :
       {std::pair{3, 10}, std::pair{fieldScreenRow(last) + 1, 10}, std::pair{10, 2},
        std::pair{10, fieldScreenCol(last) + 3}, std::pair{1, 1}, std::pair{25, 80}}) {
    EXPECT_FALSE(fieldAtScreenCell(row, col)) << "cell " << row << "," << col;
  }
}

}  // namespace
}  // namespace karomatik
