// The computer's choices: always legal, the winning square taken at every level, the
// opponent's next square blocked from level 2 on, and the levels in the order of strength.
#include "ai/computer_player.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

#include "ai/match.h"
#include "rules/extra_effects.h"
#include "rules/squares.h"
#include "support/board_picture.h"

namespace karomatik {
namespace {

using testing::boardFromPicture;

Position positionOf(std::string_view picture, int player, int target = 10) {
  Position position;
  startGame(position);
  position.board = boardFromPicture(picture);
  position.currentPlayer = player;
  position.targetScore = target;
  return position;
}

constexpr std::string_view kMixed = R"(
    12a.b.21a
    2.......1
    a..11...b
    ...1.....
    ....1.2..
    .........
    b...22..a
    1...2...2
    a21.b.12b)";

TEST(ComputerPlayer, EveryLevelChoosesOnlyWhatTheRulesAllow) {
  for (int level = kLowestComputerLevel; level <= kHighestComputerLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ComputerPlayer computer(level, 7);
    for (const int player : {1, 2}) {
      Position position = positionOf(kMixed, player);
      EXPECT_EQ(position.board[computer.chooseClaim(position)], kEmpty);
      for (const Extra extra : {Extra::darkenOneField, Extra::takeOpponentField}) {
        position.activeExtra[player] = extra;
        const std::optional<Field> pick = computer.choosePick(position);
        ASSERT_TRUE(pick.has_value());
        EXPECT_EQ(position.board[*pick], pickableValue(position));
      }
      position.activeExtra[player] = Extra::darkenSquare;
      EXPECT_FALSE(computer.chooseBlock(position).has_value()) << "no bright block to darken";
      position.heldExtra[player] = Extra::darkenSquare;
      EXPECT_FALSE(level > 1 && computer.wantsExtra(position)) << "an extra with no effect now";
    }
  }
}

TEST(ComputerPlayer, EveryLevelTakesTheSquareThatWins) {
  const Position position = positionOf(R"(
    .........
    .........
    .........
    .........
    .....11..
    .....1...
    .........
    .........
    .........)",
                                       1, 1);
  for (int level = kLowestComputerLevel; level <= kHighestComputerLevel; ++level) {
    ComputerPlayer computer(level, 3);
    EXPECT_EQ(computer.chooseClaim(position), (Field{6, 7})) << "level " << level;
  }
}

TEST(ComputerPlayer, FromLevelTwoOnTheOpponentsNextSquareIsBlocked) {
  // Player 2 needs (3, 3) for a square; player 1 has nothing to gain anywhere else.
  const Position position = positionOf(R"(
    .........
    .22......
    .2.......
    .........
    .........
    ......1..
    .........
    ...1.....
    .........)",
                                       1);
  for (int level = 2; level <= kHighestComputerLevel; ++level) {
    ComputerPlayer computer(level, 11);
    EXPECT_EQ(computer.chooseClaim(position), (Field{3, 3})) << "level " << level;
  }
}

TEST(ComputerPlayer, APickThatScoresIsPreferred) {
  // Darkening (4, 5) completes a square of player 1's dark fields; (1, 1) completes nothing.
  Position position = positionOf(R"(
    a........
    .........
    ...11....
    ...1a....
    .........
    .........
    .........
    .........
    .........)",
                                 1);
  position.activeExtra[1] = Extra::darkenOneField;
  ComputerPlayer computer(2, 5);
  EXPECT_EQ(computer.choosePick(position), (Field{4, 5}));
}

TEST(ComputerPlayer, ARaisedStopEndsTheSearchWithALegalChoice) {
  std::atomic<bool> stop = true;
  ComputerPlayer computer(4, 9);
  computer.stopWhen(&stop);
  Position position = positionOf(kMixed, 1);
  EXPECT_EQ(position.board[computer.chooseClaim(position)], kEmpty);
  EXPECT_EQ(computer.playoutsOfLastSearch(), 0);
  position.heldExtra[1] = Extra::twoMoves;
  EXPECT_TRUE(computer.wantsExtra(position)) << "stopped before weighing it: used";
  EXPECT_EQ(computer.playoutsOfLastSearch(), 0);

  stop = false;
  (void)computer.chooseClaim(position);
  EXPECT_GT(computer.playoutsOfLastSearch(), 0) << "the flag lowered, the search runs again";
}

TEST(ComputerPlayer, AThinkTimeLimitEndsTheSearchEarly) {
  const Position position = positionOf(kMixed, 2);
  ComputerPlayer unlimited(4, 9);
  (void)unlimited.chooseClaim(position);
  ComputerPlayer limited(4, 9);
  limited.limitThinkTime(std::chrono::milliseconds(1));
  EXPECT_EQ(position.board[limited.chooseClaim(position)], kEmpty);
  EXPECT_GT(limited.playoutsOfLastSearch(), 0);
  EXPECT_LT(limited.playoutsOfLastSearch(), unlimited.playoutsOfLastSearch() / 4);
}

TEST(ComputerPlayer, WithoutALimitASearchReplaysExactly) {
  const Position position = positionOf(kMixed, 1);
  ComputerPlayer first(3, 21);
  ComputerPlayer second(3, 21);
  second.limitThinkTime(std::chrono::hours(1));
  for (int move = 0; move < 3; ++move) {
    EXPECT_EQ(first.chooseClaim(position), second.chooseClaim(position));
    EXPECT_EQ(first.playoutsOfLastSearch(), second.playoutsOfLastSearch());
  }
}

TEST(ComputerPlayer, LevelTwoBeatsLevelOneMostOfTheTime) {
  EXPECT_GE(shareWon("2", "1", 40, 5), 0.75);
}

}  // namespace
}  // namespace karomatik
