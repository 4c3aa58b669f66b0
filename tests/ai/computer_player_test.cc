// The computer's choices: always legal, the winning square taken at every level, the
// opponent's next square blocked from level 2 on, and the levels in the order of strength.
#include "ai/computer_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "rules/extra_effects.h"
#include "rules/squares.h"
#include "rules/turn.h"
#include "support/board_picture.h"

namespace karomatik {
namespace {

using testing::boardFromPicture;

// Builds a claimable test position. startGame runs first because the lines after it replace the
// board, the player to move and the target; called later it would start the position over. Tests
// set scores and extras on the returned copy.
Position positionOf(std::string_view picture, int player, int target = 10) {
  Position position;
  startGame(position);
  position.board = boardFromPicture(picture);
  position.currentPlayer = player;
  position.targetScore = target;
  return position;
}

// Digits are dark fields and letters bright ones, a and 1 for player 1, b and 2 for player 2. Both
// players have bright and dark fields here, so extras 1 and 3 find something to pick for either,
// but nowhere do four bright fields of one player form a two-by-two block. An edit must keep both
// properties.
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
    // One computer serves both players at a level, so the second player's questions come after its
    // generator has already been used.
    ComputerPlayer computer(level, 7);
    for (const int player : {1, 2}) {
      Position position = positionOf(kMixed, player);
      EXPECT_EQ(position.board[computer.chooseClaim(position)], kEmpty);
      for (const Extra extra : {Extra::darkenOneField, Extra::takeOpponentField}) {
        // The extra is made active directly, without being held first. What pickableValue allows
        // depends on this entry and on the player to move, so it must be set before choosePick is
        // called.
        position.activeExtra[player] = extra;
        const std::optional<Field> pick = computer.choosePick(position);
        ASSERT_TRUE(pick.has_value());
        EXPECT_EQ(position.board[*pick], pickableValue(position));
      }
      position.activeExtra[player] = Extra::darkenSquare;
      // With no block available the answer must be an empty optional, not some arbitrary field.
      EXPECT_FALSE(computer.chooseBlock(position).has_value()) << "no bright block to darken";
      position.heldExtra[player] = Extra::darkenSquare;
      // At level 1 the && skips the call, so a refusal is only demanded from level 2 on.
      EXPECT_FALSE(level > 1 && computer.wantsExtra(position)) << "an extra with no effect now";
    }
  }
}

// A position with player 1 to move and the one good answer to it.
struct Tactic {
  const char* name;
  std::string_view picture;
  // Together with the scores this decides whether one square ends the game: at 4 points of 5 the
  // next square wins, at 0 of 10 it only scores.
  int target;
  int ownScore;
  int theirScore;
  Extra held;  // none: the answer is a claim; else: use it, then pick or block `answer`
  // Row and column count from 1. For a block this is its upper left field: (2, 2) stands for (2,
  // 2), (2, 3), (3, 2) and (3, 3).
  Field answer;
};

// In the first entry (5, 6), (5, 7) and (6, 6) are dark, so (6, 7) completes the square and
// reaches the target of 1. The entries for extras 1 and 3 also hold a second pickable field that
// completes nothing, at (1, 1) and (2, 2), so picking just any legal field is not enough.
constexpr Tactic kTactics[] = {
    {"the square that wins",
     R"(
    .........
    .........
    .........
    .........
    .....11..
    .....1...
    .........
    .........
    .........)",
     1,
     0,
     0,
     Extra::none,
     {6, 7}},
    {"the square that wins through a capture's chain",
     // (2, 3) makes the square at (1, 2), whose corner capture (3, 4) completes another.
     R"(
    .11......
    .1.11....
    ....1....
    .........
    .........
    .........
    .........
    .........
    ....2.2..)",
     2,
     0,
     1,
     Extra::none,
     {2, 3}},
    {"the opponent's next square blocked",
     R"(
    .........
    .22......
    .2.......
    .........
    .........
    ......1..
    .........
    ...1.....
    .........)",
     10,
     0,
     0,
     Extra::none,
     {3, 3}},
    {"the opponent's winning square blocked before a square of one's own",
     // (8, 8) scores for player 1 but leaves player 2 his winning (3, 3).
     R"(
    .........
    .22......
    .2.......
    .........
    .........
    .........
    ......11.
    ......1..
    .........)",
     5,
     0,
     4,
     Extra::none,
     {3, 3}},
    {"extra 1 darkens the field that wins",
     R"(
    a........
    .........
    ...11....
    ...1a....
    .........
    .........
    .......2.
    ........2
    .........)",
     3,
     2,
     0,
     Extra::darkenOneField,
     {4, 5}},
    {"extra 3 takes the field that wins",
     R"(
    .........
    .2.......
    .........
    .........
    .........
    .....11..
    .....12..
    .........
    .........)",
     1,
     0,
     0,
     Extra::takeOpponentField,
     {7, 7}},
    {"extra 8 darkens the block that wins",
     R"(
    .........
    .aa......
    .aa......
    .........
    .........
    .........
    .........
    .........
    ......2..)",
     2,
     1,
     0,
     Extra::darkenSquare,
     {2, 2}},
};

TEST(ComputerPlayer, FromLevelTwoOnTheGoodAnswerIsFound) {
  for (const Tactic& tactic : kTactics) {
    for (int level = 2; level <= kHighestComputerLevel; ++level) {
      SCOPED_TRACE(std::string(tactic.name) + ", level " + std::to_string(level));
      Position position = positionOf(tactic.picture, 1, tactic.target);
      position.scores[1] = tactic.ownScore;
      position.scores[2] = tactic.theirScore;
      // A new computer with the same seed for each case keeps a result independent of the cases
      // that ran before it.
      ComputerPlayer computer(level, 5);
      if (tactic.held == Extra::none) {
        EXPECT_EQ(computer.chooseClaim(position), tactic.answer);
        continue;
      }
      position.heldExtra[1] = tactic.held;
      // The question comes while the extra is still held. activateExtra then makes it the active
      // one, which is what the pick or block below is chosen for.
      EXPECT_TRUE(computer.wantsExtra(position));
      activateExtra(position, nullptr);
      const std::optional<Field> choice = tactic.held == Extra::darkenSquare
                                              ? computer.chooseBlock(position)
                                              : computer.choosePick(position);
      EXPECT_EQ(choice, tactic.answer);
    }
  }
}

// A position of player 1 to move whose good answer lies a move deeper than one claim: the
// fields of the answer (two for extra 4's two moves, in either order).
struct DeepTactic {
  const char* name;
  std::string_view picture;
  int ownScore;
  int theirScore;
  Extra held;
  // A vector, since the number of answers differs; this is also why the table below is const and
  // not constexpr like kTactics.
  std::vector<Field> answers;
};

// The test plays these to a target of 3, so a player with 2 points needs one more square. In the
// first entry, after (5, 5) the fields (5, 4), (4, 6) and (6, 5) would each complete one, and a
// single reply cannot block them all. In the second, (5, 5) would give the opponent the same at
// the four corners around it.
const DeepTactic kDeepTactics[] = {
    {"the fork that wins: (5, 5) makes two squares at once, one is left to him",
     R"(
    .........
    .........
    .........
    ...11....
    .....1...
    .....1...
    .........
    .........
    2.......2)",
     2,
     0,
     Extra::none,
     {{5, 5}}},
    {"the opponent's fork pre-empted: only (5, 5) keeps him from four squares at once",
     R"(
    .........
    .........
    .........
    ....2....
    ...2.2...
    ....2....
    .........
    .........
    1.......1)",
     0,
     2,
     Extra::none,
     {{5, 5}}},
    {"extra 4 blocks both of the opponent's winning squares",
     R"(
    .........
    .22......
    .2.......
    .........
    .........
    .........
    ......22.
    ......2..
    1.......1)",
     0,
     2,
     Extra::twoMoves,
     {{3, 3}, {8, 8}}},
};

// Whether `computer` finds the deep tactic's answer in `position`.
bool findsDeepTactic(ComputerPlayer& computer, const DeepTactic& tactic, Position position) {
  if (tactic.held != Extra::none) {
    position.heldExtra[1] = tactic.held;
    if (!computer.wantsExtra(position)) return false;
    activateExtra(position, nullptr);
  }
  std::vector<Field> left = tactic.answers;
  // Each claim must be one of the answers still open. Erasing it lets (3, 3) and (8, 8) come in
  // either order, while a claim anywhere else fails at once.
  while (!left.empty()) {
    const Field claim = computer.chooseClaim(position);
    const auto found = std::find(left.begin(), left.end(), claim);
    if (found == left.end()) return false;
    left.erase(found);
    (void)claimField(position, claim, nullptr);
    // The claim has to be on the board and the turn passed before the next question, or the second
    // chooseClaim would see the old position.
    passTurn(position, nullptr);  // extra 4: the same player again
  }
  return true;
}

TEST(ComputerPlayer, FromLevelThreeOnForksAndTwoMovesAreSeen) {
  constexpr int kSeeds = 20;
  for (const DeepTactic& tactic : kDeepTactics) {
    for (int level = 3; level <= kHighestComputerLevel; ++level) {
      SCOPED_TRACE(std::string(tactic.name) + ", level " + std::to_string(level));
      // The target of 3 belongs to the table's scores of 2; raising it would make the next square
      // no longer decisive.
      Position position = positionOf(tactic.picture, 1, 3);
      position.scores[1] = tactic.ownScore;
      position.scores[2] = tactic.theirScore;
      int found = 0;
      for (int seed = 1; seed <= kSeeds; ++seed) {
        ComputerPlayer computer(level, std::uint32_t(seed));
        // Level 4 on level 3's budget, so that the test stays quick.
        computer.limitPlayouts(3000);
        found += findsDeepTactic(computer, tactic, position) ? 1 : 0;
      }
      // The search is random, so one miss in 20 seeds is tolerated, counted separately for each
      // tactic and level.
      EXPECT_GE(found, kSeeds - 1);
    }
  }
}

// Unlike the tactic for extra 1, the target stays at 10, so the pick has to be preferred for the
// square it scores and not because it ends the game.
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
  // Declared before the computer that keeps its address, so the flag is destroyed after it.
  std::atomic<bool> stop = true;
  ComputerPlayer computer(4, 9);
  computer.stopWhen(&stop);
  Position position = positionOf(kMixed, 1);
  EXPECT_EQ(position.board[computer.chooseClaim(position)], kEmpty);
  // Zero shows that the flag is looked at before the first playout, so the claim above was chosen
  // without any search result.
  EXPECT_EQ(computer.playoutsOfLastSearch(), 0);
  position.heldExtra[1] = Extra::twoMoves;
  EXPECT_TRUE(computer.wantsExtra(position)) << "stopped before weighing it: used";
  EXPECT_EQ(computer.playoutsOfLastSearch(), 0);

  // The same computer is used again, which shows that a stop is not remembered once the flag is
  // lowered.
  stop = false;
  (void)computer.chooseClaim(position);
  EXPECT_GT(computer.playoutsOfLastSearch(), 0) << "the flag lowered, the search runs again";
}

TEST(ComputerPlayer, AThinkTimeLimitEndsTheSearchEarly) {
  const Position position = positionOf(kMixed, 2);
  // Has the same level and seed as the limited computer, so its playout count is the measure for a
  // full search.
  ComputerPlayer unlimited(4, 9);
  (void)unlimited.chooseClaim(position);
  ComputerPlayer limited(4, 9);
  limited.limitThinkTime(std::chrono::milliseconds(1));
  EXPECT_EQ(position.board[limited.chooseClaim(position)], kEmpty);
  // Even a limit this short must leave room for some playouts, so the choice rests on a search.
  EXPECT_GT(limited.playoutsOfLastSearch(), 0);
  // Comparing with the full search avoids a fixed number that would depend on the machine. It does
  // need a full search to take well over four times the 1 ms limit.
  EXPECT_LT(limited.playoutsOfLastSearch(), unlimited.playoutsOfLastSearch() / 4);
}

TEST(ComputerPlayer, WithoutALimitASearchReplaysExactly) {
  const Position position = positionOf(kMixed, 1);
  ComputerPlayer first(3, 21);
  ComputerPlayer second(3, 21);
  // An hour is never reached here, so this shows that merely having a time limit changes neither
  // the choices nor the number of playouts.
  second.limitThinkTime(std::chrono::hours(1));
  // The position stays the same while both generators move on, so agreement in the later rounds
  // shows that the two computers have drawn alike so far.
  for (int move = 0; move < 3; ++move) {
    EXPECT_EQ(first.chooseClaim(position), second.chooseClaim(position));
    // Equal claims could come about by chance; equal playout counts make it more certain that the
    // searches ran the same way.
    EXPECT_EQ(first.playoutsOfLastSearch(), second.playoutsOfLastSearch());
  }
}

}  // namespace
}  // namespace karomatik
