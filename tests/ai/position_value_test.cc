// The position value and the cut playouts: a position as a person sees it valued from the
// side of the player to move, and a playout cut short standing in for the game's end.
#include "ai/position_value.h"

#include <gtest/gtest.h>

#include <string>

#include "ai/cut_playout.h"
#include "ai/playout_random.h"
#include "support/board_picture.h"

namespace karomatik {
namespace {

using testing::boardFromPicture;

// Player 1 threatens a square at (6, 6); player 2 two, at (1, 1) and (1, 3).
constexpr std::string_view kThreats = R"(
    .2.......
    222......
    .........
    .........
    ....11...
    ....1....
    .........
    .........
    .........)";

Position positionOf(std::string_view picture, int player, int target, int ownScore,
                    int theirScore) {
  Position position;
  startGame(position);
  position.board = boardFromPicture(picture);
  position.targetScore = target;
  position.currentPlayer = player;
  position.scores[player] = ownScore;
  position.scores[opponentOf(player)] = theirScore;
  position.turn.step = TurnStep::claim;
  return position;
}

// The same position with the players' fields, scores and extras swapped.
Position swapped(const Position& position) {
  Position other = position;
  for (int row = 1; row <= kBoardSize; ++row) {
    for (int col = 1; col <= kBoardSize; ++col) {
      const int value = position.board[Field{row, col}];
      other.board.set(Field{row, col}, value == kEmpty ? kEmpty : value ^ 3);
    }
  }
  other.currentPlayer = opponentOf(position.currentPlayer);
  for (const int player : {1, 2}) {
    other.scores[opponentOf(player)] = position.scores[player];
    other.heldExtra[opponentOf(player)] = position.heldExtra[player];
    other.activeExtra[opponentOf(player)] = position.activeExtra[player];
  }
  return other;
}

TEST(PositionValue, TheSquareThatWinsAtOnceIsNearlyWonAndTheOpponentsTwoNearlyLost) {
  // Player 1 to move completes his square for the game.
  const Position wins = positionOf(kThreats, 1, 5, 4, 0);
  EXPECT_GT(winningChance(wins), 0.9);
  // His square blocked, and player 2 one short of the target with two open squares: player 1
  // can block only one of them.
  Position blocked = wins;
  blocked.board.set(Field{6, 6}, darkField(2));
  blocked.scores = {};
  blocked.scores[2] = 4;
  EXPECT_LT(winningChance(blocked), 0.3);
  EXPECT_LT(winningChance(blocked), winningChance(wins));
}

TEST(PositionValue, EitherPlayerToMoveIsValuedAlike) {
  for (const int player : {1, 2}) {
    SCOPED_TRACE("player " + std::to_string(player));
    Position position = positionOf(kThreats, player, 10, 3, 5);
    position.heldExtra[player] = Extra::twoMoves;
    EXPECT_DOUBLE_EQ(winningChance(position), winningChance(swapped(position)));
  }
}

TEST(CutPlayout, ADecidedGameCountsItsResultAndACutOneTheValue) {
  // The first player's square wins the game to 5 in his claim, before any cut.
  PlayoutRandom random(3);
  EXPECT_EQ(cutPlayOut(positionOf(kThreats, 1, 5, 4, 0), random, 0), 1.0);
  EXPECT_EQ(cutPlayOut(swapped(positionOf(kThreats, 1, 5, 4, 0)), random, 0), 0.0);
  // To 10 the game goes on: cut at once, its result is a chance strictly between.
  for (int seed = 0; seed < 10; ++seed) {
    PlayoutRandom cut{static_cast<std::uint64_t>(seed)};
    const double result = cutPlayOut(positionOf(kThreats, 1, 10, 0, 0), cut, 0);
    EXPECT_GT(result, 0.0);
    EXPECT_LT(result, 1.0);
  }
}

}  // namespace
}  // namespace karomatik
