/*
 * Plays turns with scripted keys and random numbers to check when a player gets an extra, is asked
 * about it and sees its effect. After the opening turn the order is award, question, effect, move.
 * A "j" moves the extra from held to active, and a declined one stays held. The scripts must
 * follow that order exactly, since a surplus answer would be read as a key of the next step. Tests
 * stop by Esc at a move, by a decided game, or by a script that runs dry and throws.
 */
#include "session/turn_extras.h"

#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "present/extra_names.h"
#include "present/extras_panel.h"
#include "session/turn_loop.h"
#include "support/board_builder.h"
#include "support/game_fixture.h"
#include "support/game_texts.h"
#include "support/key_script.h"
#include "support/random_draws.h"

namespace karomatik {
namespace {

using testing::beepCount;
using testing::GameFixture;
using testing::joined;
using testing::kExtraQuestion;
using testing::KeyList;
using testing::keysToChoose;
using testing::normalizedPicture;
using testing::pictureOf;
using testing::scriptFieldDraws;
using testing::valueForDraw;

// Copied into std::string, the form in which the key lists below hold keys, because a string_view
// does not convert to it implicitly.
const std::string kEnter(keys::kEnter);
const std::string kEsc(keys::kEsc);

// The draw of the award that gives `extra`: the first number of its band.
double drawOf(Extra extra) {
  // Indexed by extraNumber, so the order of the entries is tied to the numbering of the extras:
  // darkenOneField is extra 1 and reads 1, twoMoves is extra 4 and reads 39.
  constexpr int kFirstDraw[] = {100, 1, 21, 31, 39, 45, 48, 0, 57};
  return valueForDraw(kFirstDraw[extraNumber(extra)], 100);
}

TEST(TurnExtras, TheFirstTurnHasNoDrawAndTheNextPlayerDrawsAfterTheChange) {
  GameFixture f;
  f.console.scriptRandom({drawOf(Extra::darkenSquare)});
  testing::press(f.console, joined({keysToChoose({5, 5})}));
  // The script ends with player 1's move, so it is the question to player 2 that finds no key and
  // throws.
  EXPECT_THROW(f.run(playGame(f.game)), testing::KeyScriptExhausted);
  EXPECT_EQ(f.console.randomDraws(), 1);
  EXPECT_EQ(f.state().currentPlayer, 2);
  EXPECT_EQ(f.state().heldExtra[1], Extra::none);
  EXPECT_EQ(f.state().heldExtra[2], Extra::darkenSquare);
  // Player 2 is asked at once, at his seat, with his new extra on row 13.
  EXPECT_EQ(f.screen().textAt(23, 2, 39), kExtraQuestion);
  EXPECT_EQ(f.game.keys.asked(), Seat::player2);
  EXPECT_EQ(f.screen().textAt(13, 43, 34), extraName(Extra::darkenSquare));
  EXPECT_EQ(f.screen().textAt(22, 43, 34), kNoActiveExtra);
  EXPECT_EQ(f.screen().cell(22, 43).fg, 12);
}

TEST(TurnExtras, ExtraFourGivesASecondMoveWithAnAwardBeforeIt) {
  GameFixture f;
  f.state().heldExtra[1] = Extra::twoMoves;
  // Player 1 draws extra 1 before his second move and declines it; player 2 draws nothing.
  f.console.scriptRandom({drawOf(Extra::darkenOneField), drawOf(Extra::none)});
  // The "j" spends twoMoves and the "n" answers for the extra drawn between the moves. A draw
  // without an extra asks nothing, so the Esc right after (1, 2) meets player 2's move.
  testing::press(f.console,
                 joined({{"j"}, keysToChoose({5, 5}), {"n"}, keysToChoose({1, 2}), {kEsc}}));
  f.run(playGame(f.game));
  EXPECT_EQ(pictureOf(f.game.state.board), normalizedPicture(R"(
    .1.......
    .........
    .........
    .........
    ....1....
    .........
    .........
    .........
    .........)"));
  EXPECT_EQ(f.state().currentPlayer, 2);
  // Declining costs nothing: the extra stays held, while the spent twoMoves is gone from
  // activeExtra.
  EXPECT_EQ(f.state().heldExtra[1], Extra::darkenOneField);
  EXPECT_EQ(f.state().activeExtra[1], Extra::none);
  EXPECT_EQ(f.console.randomDraws(), 2);
  EXPECT_EQ(f.console.keysLeft(), 0u);
}

TEST(TurnExtras, ExtraFourCanBeDrawnAndUsedAgainForAThirdMove) {
  GameFixture f;
  f.state().heldExtra[1] = Extra::twoMoves;
  // The first value hands twoMoves back once it is spent, so "J" lengthens the same turn again.
  // The second gives no extra, so no answer stands between (1, 2) and (1, 3).
  f.console.scriptRandom({drawOf(Extra::twoMoves), drawOf(Extra::none)});
  testing::press(f.console, joined({{"j"},
                                    keysToChoose({5, 5}),
                                    {"J"},
                                    keysToChoose({1, 2}),
                                    keysToChoose({1, 3}),
                                    {kEsc}}));
  f.run(playGame(f.game));
  EXPECT_EQ((f.game.state.board[Field{1, 3}]), darkField(1));
  EXPECT_EQ(f.state().currentPlayer, 2);
  EXPECT_EQ(f.console.keysLeft(), 0u);
}

// Player 1 has a bright field at (1, 1), player 2 a dark one at (1, 2). Taking and inverting
// change the owner and keep the brightness, so inversion turns a2 into b1; darkening keeps the
// owner and turns a into 1.
TEST(TurnExtras, EachActivatedExtraRunsItsEffectBeforeTheMove) {
  constexpr std::string_view kBoard = R"(
    a2.......
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    .........)";
  const struct {
    const char* name;
    Extra extra;
    KeyList effectKeys;
    const char* after;
  } rows[] = {
      {"extra 1 darkens a bright field", Extra::darkenOneField, {kEnter}, "12......."},
      {"extra 2 darkens, then Esc", Extra::darkenTwoFields, {kEnter, kEsc}, "12......."},
      {"extra 3 takes a dark field",
       Extra::takeOpponentField,
       {std::string(keys::kRight), kEnter},
       "a1......."},
      {"extra 5 takes a dark field at random", Extra::takeRandomFields, {}, "a1......."},
      {"extra 6 inverts at random", Extra::invertRandomFields, {}, "b1......."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    GameFixture f(10, kBoard);
    f.state().heldExtra[1] = row.extra;
    // The random extras hit (1, 2) first, then (1, 1). Extra 6 turns both over; extra 5 leaves (1,
    // 1) alone, as it is player 1's own.
    scriptFieldDraws(f.console, {{1, 2}, {1, 1}});
    // The last Esc abandons the game at the move, so the board shows the effect alone. Extra 2
    // needs an Esc of its own before that, because one Enter uses up just one of its two fields.
    testing::press(f.console, joined({{"j"}, row.effectKeys, {kEsc}}));
    f.run(playGame(f.game));
    EXPECT_EQ(pictureOf(f.game.state.board).substr(0, 9), row.after);
    EXPECT_EQ(f.state().activeExtra[1], Extra::none);
    EXPECT_EQ(f.screen().textAt(22, 43, 34), kNoActiveExtra) << "the panel shows it used";
    EXPECT_EQ(f.screen().textAt(8, 43, 34), extraName(Extra::none));
    EXPECT_EQ(f.console.keysLeft(), 0u);
  }
}

TEST(TurnExtras, ExtraEightLeftWithEscComesBackAtThePlayersNextTurn) {
  GameFixture f;
  f.state().heldExtra[1] = Extra::darkenSquare;
  f.console.scriptRandom({drawOf(Extra::none), drawOf(Extra::none)});
  // Esc on the block, then the move starts at the block's top-left field, moved to (2, 1).
  testing::press(
      f.console,
      joined({{"j", std::string(keys::kDown), kEsc, kEnter}, keysToChoose({9, 9}), {kEsc}}));
  // At player 1's next turn the extra is still active, so the block comes back without a question
  // and takes the last Esc. The move then finds no key and throws; had the Esc reached the move,
  // the game would have ended without an exception.
  EXPECT_THROW(f.run(playGame(f.game)), testing::KeyScriptExhausted);
  EXPECT_EQ((f.game.state.board[Field{2, 1}]), darkField(1));
  EXPECT_EQ(f.state().currentPlayer, 1);
  EXPECT_EQ(f.state().activeExtra[1], Extra::darkenSquare);
  EXPECT_EQ(f.screen().textAt(22, 43, 34), extraName(Extra::darkenSquare));
  EXPECT_EQ(f.screen().cell(22, 43).fg, 10);
  EXPECT_EQ(f.console.keysLeft(), 0u) << "the Esc went to the block, not to the move";
}

TEST(TurnExtras, AnExtraThatWinsEndsTheGameBeforeTheMove) {
  GameFixture f(1, R"(
    11.......
    12.......
    .........
    .........
    .........
    .........
    .........
    .........
    .........)");
  f.state().heldExtra[1] = Extra::takeOpponentField;
  // Taking (2, 2) completes one square, which is the target of 1. The next key goes to the result
  // screen, so none is left for a move.
  testing::press(f.console, joined({{"j"}, keysToChoose({2, 2}), {"result key"}}));
  f.run(playGame(f.game));
  EXPECT_EQ(f.state().scores[1], 1);
  EXPECT_EQ(f.console.keysLeft(), 0u);
  EXPECT_EQ(f.console.randomDraws(), 0) << "no change of player, no award";
}

// A square scored by extra 1 captures the last four empty fields, its corners, before the
// move: the game is decided as on a full board instead of refusing every field.
TEST(TurnExtras, CapturesThatFillTheBoardBeforeTheMoveEndTheGameAsAFullBoard) {
  constexpr std::string_view kBoard = R"(
    .22.22222
    2a1222222
    2112b2222
    .22.22222
    222222222
    222222222
    222222222
    222222222
    222222222)";
  const struct {
    const char* name;
    int score2;
    int resultRow;
    const char* result;
  } rows[] = {
      {"more squares win", 0, 5, "║Spieler 1 : Sieger          ║"},
      {"equal scores draw", 1, 25, "Dieses Spiel ging unentschieden aus."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    GameFixture f(10, kBoard);
    // Player 1 scores 1 in both rows, against 0 or 1, and the target of 10 stays out of reach, so
    // comparing the scores decides. Player 2's dark blocks add nothing, as the scan is for the
    // current player.
    f.state().scores[2] = row.score2;
    f.state().heldExtra[1] = Extra::darkenOneField;
    testing::press(f.console, joined({{"j"}, keysToChoose({2, 2}), {"result key"}}));
    f.run(playGame(f.game));
    EXPECT_EQ(f.state().scores[1], 1);
    const int col = row.resultRow == 25 ? 1 : 42;
    // Cut to the expected text's size in bytes: "║" fills one column but takes several bytes, so a
    // count of columns would cut too early.
    EXPECT_EQ(f.screen().textAt(row.resultRow, col, 69).substr(0, std::string(row.result).size()),
              row.result);
    EXPECT_EQ(beepCount(f.console), 0);
    EXPECT_EQ(f.console.keysLeft(), 0u);
  }
}

}  // namespace
}  // namespace karomatik
