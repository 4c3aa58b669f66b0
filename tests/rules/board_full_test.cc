/*
 * Checks that a single empty field, wherever it is, keeps a board from being full.
 */
#include <gtest/gtest.h>

#include "rules/turn.h"
#include "support/board_picture.h"

namespace karomatik {
namespace {

using testing::boardFromPicture;
using testing::kFullBoard;

TEST(IsBoardFull, OnlyABoardWithoutAnEmptyFieldIsFull) {
  EXPECT_FALSE(isBoardFull(Board{}));
  EXPECT_TRUE(isBoardFull(boardFromPicture(kFullBoard)));
  // The first and last fields catch a scan that stops short at either end.
  for (const Field empty : {Field{1, 1}, Field{9, 9}, Field{5, 6}}) {
    SCOPED_TRACE(std::to_string(empty.row) + "," + std::to_string(empty.col));
    Board board = boardFromPicture(kFullBoard);
    board.set(empty, kEmpty);
    EXPECT_FALSE(isBoardFull(board));
  }
}

}  // namespace
}  // namespace karomatik
