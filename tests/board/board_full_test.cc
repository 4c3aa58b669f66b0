/*
 * Puts boards from pictures into a game, runs checkBoardFull and reads the flag it leaves in the
 * game's state. The same call must also leave the screen alone, which is checked on one row.
 */
#include "board/board_full.h"

#include <gtest/gtest.h>

#include "support/board_builder.h"
#include "support/fake_console.h"

namespace karomatik {
namespace {

using testing::boardFromPicture;
using testing::FakeConsole;

TEST(CheckBoardFull, OnlyABoardWithoutAnEmptyFieldIsFull) {
  // The single gaps lie in the first and the last field, so a scan that starts late or stops early
  // takes one of these boards for full.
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
    FakeConsole console;
    Game game(console);
    game.board = boardFromPicture(row.picture);
    // Starts as the opposite of the expected result, so a check that fails to write the flag,
    // whether true or false, is caught.
    game.state.boardFull = !row.full;
    checkBoardFull(game);
    EXPECT_EQ(game.state.boardFull, row.full);
    EXPECT_EQ(console.screen().rowText(5), std::string(80, ' '));  // draws nothing
  }
}

}  // namespace
}  // namespace karomatik
