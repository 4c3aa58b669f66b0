#include <gtest/gtest.h>

#include "rules/turn.h"
#include "support/board_picture.h"

namespace karomatik {
namespace {

using testing::boardFromPicture;

TEST(IsBoardFull, OnlyABoardWithoutAnEmptyFieldIsFull) {
  const struct {
    const char* name;
    const char* picture;
    bool full;
  } rows[] = {
      {"fresh board",
       ".........\n.........\n.........\n.........\n.........\n.........\n.........\n"
       ".........\n.........",
       false},
      {"last field empty",
       "12ab12ab1\n2ab12ab12\nab12ab12a\nb12ab12ab\n12ab12ab1\n2ab12ab12\nab12ab12a\n"
       "b12ab12ab\n12ab12ab.",
       false},
      {"first field empty",
       ".2ab12ab1\n2ab12ab12\nab12ab12a\nb12ab12ab\n12ab12ab1\n2ab12ab12\nab12ab12a\n"
       "b12ab12ab\n12ab12ab1",
       false},
      {"every field occupied, dark and bright of both players",
       "12ab12ab1\n2ab12ab12\nab12ab12a\nb12ab12ab\n12ab12ab1\n2ab12ab12\nab12ab12a\n"
       "b12ab12ab\n12ab12ab1",
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(isBoardFull(boardFromPicture(row.picture)), row.full);
  }
}

}  // namespace
}  // namespace karomatik
