/*
 * Checks how a full board decides the game, how the turn passes and what a new game resets, all
 * without a console. Each test fills a Position by hand, calls one rule function on it and
 * compares the outcome, the changed position or the logged events. The events are compared as a
 * list of short strings, so their order counts as well as their content.
 */
#include "rules/turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/event_text.h"

namespace karomatik {
namespace {

using testing::describe;

// A field off the board, for a board with no hole.
constexpr Field kNoHole{0, 0};

// Every field occupied, half by each player, except `hole`.
Board fullBoardBut(Field hole) {
  Board board;
  forEachField([&](Field field) {
    // Neighbours in a row or column get different values: {1,1} sums to 2 and gets 1, {1,2} sums
    // to 3 and gets 6. Fields count from 1, so kNoHole matches none and the board is filled
    // completely.
    if (field != hole) board.set(field, (field.row + field.col) % 2 == 0 ? 1 : 6);
  });
  return board;
}

TEST(DecideIfBoardFull, TheFullBoardGoesToTheHigherScoreOrIsDrawn) {
  const struct {
    int score1;
    int score2;
    std::vector<std::string> events;
  } kResults[] = {
      {3, 2, {"gameWon 1"}}, {2, 4, {"gameWon 2"}}, {0, 1, {"gameWon 2"}},
      {3, 3, {"gameDrawn"}}, {0, 0, {"gameDrawn"}},
  };
  for (const auto& result : kResults) {
    SCOPED_TRACE(std::to_string(result.score1) + ":" + std::to_string(result.score2));
    Position position;
    position.board = fullBoardBut(kNoHole);
    position.scores[1] = result.score1;
    position.scores[2] = result.score2;
    // Player 1 is to move in every row, so the rows won by player 2 show that the score decides,
    // not the turn.
    position.currentPlayer = 1;
    ASSERT_TRUE(isBoardFull(position.board));
    EventLog log;
    EXPECT_EQ(decideIfBoardFull(position, &log), Outcome::decided);
    EXPECT_EQ(describe(log), result.events);
  }
}

TEST(DecideIfBoardFull, OneEmptyFieldLetsTheGameGoOn) {
  for (const Field hole : {Field{1, 1}, Field{5, 9}, Field{9, 9}}) {
    Position position;
    position.board = fullBoardBut(hole);
    // A lead decides nothing while a field is still empty.
    position.scores[1] = 4;
    EXPECT_FALSE(isBoardFull(position.board));
    EXPECT_TRUE(canClaim(position.board, hole));
    EventLog log;
    EXPECT_EQ(decideIfBoardFull(position, &log), Outcome::goesOn);
    EXPECT_TRUE(log.empty());
  }
}

TEST(PassTurn, TheOpponentMovesNextUnlessTwoMovesIsActive) {
  const struct {
    const char* name;
    int player;
    Extra active;
    int next;
    Extra activeAfter;
    std::vector<std::string> events;
  } kPasses[] = {
      {"no extra", 1, Extra::none, 2, Extra::none, {"turnPassed 2"}},
      {"no extra", 2, Extra::none, 1, Extra::none, {"turnPassed 1"}},
      {"two moves", 2, Extra::twoMoves, 2, Extra::none, {"extraUsedUp 2", "turnPassed 2"}},
      {"an extra left active", 1, Extra::darkenSquare, 2, Extra::darkenSquare, {"turnPassed 2"}},
  };
  for (const auto& pass : kPasses) {
    SCOPED_TRACE(pass.name);
    Position position;
    position.currentPlayer = pass.player;
    position.activeExtra[pass.player] = pass.active;
    // The opponent's active extra has no say in this turn.
    position.activeExtra[opponentOf(pass.player)] = Extra::twoMoves;
    EventLog log;
    // With two moves active the extra is cleared and logged first; turnPassed then names the same
    // player again.
    passTurn(position, &log);
    EXPECT_EQ(position.currentPlayer, pass.next);
    EXPECT_EQ(position.activeExtra[pass.player], pass.activeAfter);
    EXPECT_EQ(position.activeExtra[opponentOf(pass.player)], Extra::twoMoves);
    EXPECT_EQ(describe(log), pass.events);
  }
}

TEST(PassTurn, AfterTheSecondMoveTheOpponentMoves) {
  Position position;
  position.currentPlayer = 1;
  position.activeExtra[1] = Extra::twoMoves;
  // The first call uses up the extra and keeps player 1 on the move; the second finds none and
  // passes on.
  passTurn(position, nullptr);
  EXPECT_EQ(position.currentPlayer, 1);
  passTurn(position, nullptr);
  EXPECT_EQ(position.currentPlayer, 2);
}

TEST(StartGame, ClearsEverythingButTheTarget) {
  Position position;
  // The values set here differ from those of a fresh game, so one that startGame left alone would
  // fail its check.
  position.board = fullBoardBut(kNoHole);
  position.targetScore = 7;
  position.currentPlayer = 2;
  position.scores[1] = 3;
  position.scores[2] = 6;
  position.heldExtra[1] = Extra::darkenSquare;
  position.activeExtra[2] = Extra::twoMoves;
  startGame(position);
  EXPECT_EQ(position.board, Board{});
  EXPECT_EQ(position.targetScore, 7);
  EXPECT_EQ(position.currentPlayer, 1);
  EXPECT_EQ(position.scores, PerPlayer<int>{});
  EXPECT_EQ(position.heldExtra, PerPlayer<Extra>{});
  EXPECT_EQ(position.activeExtra, PerPlayer<Extra>{});
}

}  // namespace
}  // namespace karomatik
