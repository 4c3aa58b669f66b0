// The queries the computer plans with: the fields that would complete a player's square, and
// his bright blocks that extra 8 can darken.
#include <gtest/gtest.h>

#include <vector>

#include "rules/extra_effects.h"
#include "rules/squares.h"
#include "support/board_picture.h"

namespace karomatik {
namespace {

using testing::boardFromPicture;

std::vector<Field> fieldsOf(FieldSet set) {
  std::vector<Field> fields;
  for (; set != 0; set &= set - 1) fields.push_back(fieldAt(lowestField(set)));
  return fields;
}

TEST(FieldsCompletingSquare, TheOneEmptyFieldOfEachBlockOfThreeDarkFields) {
  // Player 1's blocks of three miss their top-left (1, 1), top-right (1, 9), bottom-right
  // (4, 6) and bottom-left (9, 1) field; the blocks at (5, 8) and (6, 8), whose fourth field
  // is player 2's or bright, and (8, 9) with (9, 1) across the edge count for nothing.
  const Board board = boardFromPicture(R"(
    .1.....1.
    11.....11
    ....11...
    ....1....
    .......12
    11.....1a
    .......1.
    11......1
    .1....1..)");
  EXPECT_EQ(fieldsOf(fieldsCompletingSquare(board, 1)),
            (std::vector<Field>{{1, 1}, {1, 9}, {4, 6}, {9, 1}}));
  EXPECT_TRUE(fieldsOf(fieldsCompletingSquare(board, 2)).empty());
}

TEST(BrightBlocks, OnlyBlocksOfFourOfThePlayersBrightFields) {
  const Board board = boardFromPicture(R"(
    aaa......
    aaa......
    .........
    ......bb.
    ......ba.
    ........b
    ........b
    .......bb
    .......bb)");
  EXPECT_EQ(fieldsOf(brightBlocks(board, 1)), (std::vector<Field>{{1, 1}, {1, 2}}));
  EXPECT_EQ(fieldsOf(brightBlocks(board, 2)), (std::vector<Field>{{8, 8}}));
}

}  // namespace
}  // namespace karomatik
