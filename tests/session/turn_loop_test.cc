/*
 * Plays games through playGame and checks how turns alternate and what ends them. A turn claims
 * one field for the current player and looks for squares, then the game is decided or passes to
 * the other player. It ends by Esc, by reaching the target or on a full board. The last two show a
 * result that waits for one key, so those scripts carry a closing key. scriptNoExtras keeps
 * questions about extras out of the key scripts.
 */
#include "session/turn_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "support/board_builder.h"
#include "support/game_fixture.h"
#include "support/game_texts.h"
#include "support/key_script.h"
#include "support/random_draws.h"

namespace karomatik {
namespace {

using testing::GameFixture;
using testing::joined;
using testing::kBeepTone;
using testing::KeyList;
using testing::keysToChoose;
using testing::kFanfare;
using testing::kFullBoard;
using testing::normalizedPicture;
using testing::pictureOf;
using testing::pictureOnScreen;
using testing::scriptNoExtras;
using testing::withHighlight;

const std::string kEnter(keys::kEnter);
const std::string kEsc(keys::kEsc);
const std::string kRight(keys::kRight);

TEST(PlayGame, MovesAlternateAndEscAbandonsTheGameAtOnce) {
  const struct {
    const char* name;
    KeyList keys;
    const char* board;
    int playerAtEsc;
  } rows[] = {
      {"Esc at the first move", {kEsc}, testing::kEmptyBoard.data(), 1},
      {"Esc in player 2's first turn", joined({keysToChoose({5, 5}), {kEsc}}),
       ".........\n.........\n.........\n.........\n....1....\n.........\n.........\n"
       ".........\n.........",
       2},
      {"Esc in player 1's second turn",
       joined({keysToChoose({5, 5}), keysToChoose({1, 2}), {kEsc}}),
       ".2.......\n.........\n.........\n.........\n....1....\n.........\n.........\n"
       ".........\n.........",
       1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    GameFixture f;
    // Two draws are enough for the longest row, which changes player twice.
    scriptNoExtras(f.console, 2);
    testing::press(f.console, row.keys);
    f.run(playGame(f.game));
    EXPECT_EQ(pictureOf(f.game.state.board), normalizedPicture(row.board));
    // Each turn starts at the top-left field, where the cursor stood at Esc.
    EXPECT_EQ(pictureOnScreen(f.screen()), withHighlight(pictureOf(f.game.state.board), {1, 1}));
    EXPECT_EQ(f.state().currentPlayer, row.playerAtEsc);
    // A player's colour is twice his number, 2 for player 1 and 4 for player 2, so both cells show
    // whose turn was cut short.
    EXPECT_EQ(f.screen().cell(17, 54).fg, 2 * row.playerAtEsc);
    EXPECT_EQ(f.screen().cell(18, 61).fg, 2 * row.playerAtEsc);
    EXPECT_EQ(f.state().scores[1] + f.state().scores[2], 0);
    EXPECT_TRUE(f.console.tones().empty());
    EXPECT_EQ(f.console.keysLeft(), 0u);
  }
}

TEST(PlayGame, EveryTakenFieldIsRefusedWithABeepAndTheCursorStaysOnIt) {
  GameFixture f(10,
                ".12ab....\n.........\n.........\n.........\n.........\n.........\n"
                ".........\n.........\n.........");
  // Right, Enter on (1,2) to (1,5): refused four times; the fifth field is free.
  KeyList keys;
  // One Right per Enter is enough because a refused claim leaves the cursor in place. If it went
  // back to (1, 1), every pair would hit (1, 2) again and (1, 6), the free field, would not be
  // reached.
  for (int i = 0; i < 5; ++i) keys = joined({keys, {kRight, kEnter}});
  testing::press(f.console, joined({keys, {kEsc}}));
  f.run(playGame(f.game));
  // One beep each for a dark field of player 1, a dark one of player 2, and a bright one of
  // either.
  EXPECT_EQ(f.console.tones(), std::vector<Tone>(4, kBeepTone));
  EXPECT_EQ(pictureOf(f.game.state.board),
            normalizedPicture(".12ab1...\n.........\n.........\n.........\n.........\n"
                              ".........\n.........\n.........\n........."));
  EXPECT_EQ(f.state().currentPlayer, 2);
}

TEST(PlayGame, AClaimedFieldShowsInThePlayersColour) {
  GameFixture f;
  scriptNoExtras(f.console, 2);
  testing::press(f.console, joined({keysToChoose({9, 9}), keysToChoose({9, 8}), {kEsc}}));
  f.run(playGame(f.game));
  const TextScreen& screen = f.screen();
  // A field is three columns wide plus a divider, so field column 8 starts at 32 and column 9 at
  // 36. The left one is player 2's, in colour 4.
  EXPECT_EQ(screen.textAt(21, 32, 7), "███│███");
  EXPECT_EQ(screen.cell(21, 36).fg, 2);
  EXPECT_EQ(screen.cell(21, 32).fg, 4);
  EXPECT_EQ(screen.cell(21, 36).bg, 1);
}

TEST(PlayGame, TheSquareThatReachesTheTargetEndsTheGameWithNoFurtherTurn) {
  GameFixture f(1);
  // Player 1 needs four moves and player 2 answers three times, which makes six changes of player
  // and six draws. No change follows the winning move, so currentPlayer is still 1 at the end.
  scriptNoExtras(f.console, 6);
  testing::press(f.console, joined({keysToChoose({1, 1}),
                                    keysToChoose({9, 9}),
                                    keysToChoose({1, 2}),
                                    keysToChoose({9, 8}),
                                    keysToChoose({2, 1}),
                                    keysToChoose({8, 9}),
                                    keysToChoose({2, 2}),
                                    {"any key"}}));
  f.run(playGame(f.game));
  EXPECT_EQ(f.state().scores[1], 1);
  EXPECT_EQ(f.state().currentPlayer, 1);
  EXPECT_EQ(f.screen().textAt(5, 42, 30), "║Spieler 1 : Sieger          ║");
  EXPECT_EQ(f.console.tones(), kFanfare);
  EXPECT_EQ(f.console.keysLeft(), 0u);
}

TEST(PlayGame, AFullBoardIsDecidedAfterTheMoveUnlessTheMoveWon) {
  // Three of player 1's dark fields wait at the top left and the rest of the board is full,
  // mostly of bright fields; the one empty field is the move.
  constexpr const char* kSquareOnLastField =
      ".1abababa\n11bababab\nababababa\nbababab2b\nababababa\nbababab2b\nababababa\n"
      "bababab2b\nababab2ba";
  // Here (9, 8) is the empty field, and player 2's bright field at (1, 1) blocks the square at the
  // top left. Player 1's claim completes no block, so the scores are compared as they were set.
  constexpr const char* kNoSquareOnLastField =
      "b1abababa\n11bababab\nababababa\nbababab2b\nababababa\nbababab2b\nababababa\n"
      "bababab2b\nababab2.a";
  const struct {
    const char* name;
    const char* board;
    Field move;
    // The target picks the way the game ends: the square reaches 1, while 9 stays out of reach and
    // leaves the decision to score1 and score2.
    int target, score1, score2;
    int resultRow;
    const char* result;
  } rows[] = {
      {"the winning square on the last field wins by the target, not by the scores",
       kSquareOnLastField,
       {1, 1},
       1,
       0,
       0,
       5,
       "║Spieler 1 : Sieger          ║"},
      {"the last field without a square: more squares win",
       kNoSquareOnLastField,
       {9, 8},
       9,
       1,
       2,
       10,
       "║Spieler 2 : Sieger          ║"},
      {"the last field without a square: equal scores draw",
       kNoSquareOnLastField,
       {9, 8},
       9,
       3,
       3,
       25,
       "Dieses Spiel ging unentschieden aus.        Bitte eine Taste drücken."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    GameFixture f(row.target, row.board);
    f.state().scores[1] = row.score1;
    f.state().scores[2] = row.score2;
    // Player 1 makes the last move in each row, even in the one that player 2 wins by 2 to 1: the
    // score counts, not who filled the board.
    testing::press(f.console, joined({keysToChoose(row.move), {"any key"}}));
    f.run(playGame(f.game));
    // The draw is a 69-column message from column 1 of row 25; a win stands on the winner's score
    // line, row 5 or 10, from column 42.
    const int col = row.resultRow == 25 ? 1 : 42;
    EXPECT_EQ(f.screen().textAt(row.resultRow, col, 69).substr(0, std::string(row.result).size()),
              row.result);
    EXPECT_EQ(f.console.keysLeft(), 0u);
  }
}

TEST(PlayGame, ABoardFilledBeforeTheMoveIsDecidedWithoutWaitingForAMove) {
  // Only an extra can fill the board before a move; the turn must not wait for a claim that
  // every field would refuse.
  GameFixture f(5, kFullBoard);
  // Equal scores below the target of 5 leave a draw as the one possible result of the full board.
  f.state().scores[1] = 2;
  f.state().scores[2] = 2;
  // The result takes one key of either player, Esc as well; the next key is the name entry's.
  f.console.pressKeys({keys::kEsc, "left for the name entry"});
  f.run(playGame(f.game));
  EXPECT_EQ(f.screen().textAt(25, 1, 36), "Dieses Spiel ging unentschieden aus.");
  // A draw plays no fanfare, and a refused claim would have beeped.
  EXPECT_TRUE(f.console.tones().empty());
  EXPECT_EQ(f.game.keys.asked(), Seat::either);
  // A result that read two keys would swallow the first key meant for the name entry.
  EXPECT_EQ(f.console.keysLeft(), 1u);
}

}  // namespace
}  // namespace karomatik
