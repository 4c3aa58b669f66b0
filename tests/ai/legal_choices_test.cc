// Every level answers every question of the game with what the rules allow, over positions of
// many random games: claims, the extra question (never using an extra that would do nothing),
// the picks of extras 1 to 3 and the block of extra 8, at every target.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ai/baseline_players.h"
#include "ai/computer_player.h"
#include "ai/match.h"
#include "rules/extra_effects.h"
#include "rules/random.h"
#include "rules/turn.h"

namespace karomatik {
namespace {

// Whether the current player's held extra, used now, would change anything, found by using it
// through the rules: a field or block to pick, or a board that the random extras change.
bool extraActsNow(const Position& position) {
  Position after = position;
  activateExtra(after, nullptr);
  switch (after.activeExtra[after.currentPlayer]) {
    case Extra::twoMoves:
      return true;
    case Extra::darkenSquare:
      return brightBlocks(after.board, after.currentPlayer) != 0;
    case Extra::takeRandomFields:
    case Extra::invertRandomFields: {
      PortableRandom random(7);
      const bool taking = after.activeExtra[after.currentPlayer] == Extra::takeRandomFields;
      (void)(taking ? takeRandomFields(after, random, nullptr)
                    : invertRandomFields(after, random, nullptr));
      return after.board != position.board;
    }
    default:
      return after.board.fieldsHolding(pickableValue(after)) != 0;
  }
}

// Asks one computer every question of each position of a game played by a random player, and
// checks each answer against the rules; the game goes on with the random player's answers.
class CheckingSeat {
 public:
  CheckingSeat(ComputerPlayer& computer, RandomPlayer& random)
      : computer_(computer), random_(random) {}

  Field chooseClaim(const Position& position) {
    ++asked;
    EXPECT_TRUE(canClaim(position.board, computer_.chooseClaim(position)));
    return random_.chooseClaim(position);
  }
  bool wantsExtra(const Position& position) {
    ++asked;
    if (computer_.wantsExtra(position)) {
      ++extrasUsed;
      EXPECT_TRUE(extraActsNow(position))
          << "extra " << static_cast<int>(position.heldExtra[position.currentPlayer])
          << " used with nothing to act on";
    }
    return random_.wantsExtra(position);
  }
  std::optional<Field> choosePick(const Position& position) {
    ++asked;
    ++picks;
    const std::optional<Field> pick = computer_.choosePick(position);
    const FieldSet pickable = position.board.fieldsHolding(pickableValue(position));
    EXPECT_EQ(pick.has_value(), pickable != 0) << "a field exactly when one may be taken";
    if (pick) {
      EXPECT_EQ(position.board[*pick], pickableValue(position));
    }
    return random_.choosePick(position);
  }
  std::optional<Field> chooseBlock(const Position& position) {
    ++asked;
    ++blocks;
    const std::optional<Field> block = computer_.chooseBlock(position);
    const FieldSet bright = brightBlocks(position.board, position.currentPlayer);
    EXPECT_EQ(block.has_value(), bright != 0) << "a block exactly when there is one";
    if (block) {
      EXPECT_TRUE(block->row >= 1 && block->row < kBoardSize && block->col >= 1 &&
                  block->col < kBoardSize);
      EXPECT_TRUE(isBrightBlock(position, *block));
    }
    return random_.chooseBlock(position);
  }

  long asked = 0;
  long extrasUsed = 0;
  long picks = 0;
  long blocks = 0;

 private:
  ComputerPlayer& computer_;
  RandomPlayer& random_;
};

// Plays random games, each to a target of 1 to 10, until `positions` questions were asked of
// a computer of `level`; returns the seat with its counts.
CheckingSeat checkGames(ComputerPlayer& computer, RandomPlayer& random, long positions) {
  CheckingSeat seat(computer, random);
  PortableRandom chance(computer.level() * 101);
  for (int game = 0; seat.asked < positions && !::testing::Test::HasFailure(); ++game) {
    (void)playGame(seat, seat, game % 10 + 1, chance);
  }
  return seat;
}

TEST(LegalChoices, EveryLevelOverManyRandomPositions) {
  // Levels 3 and 4 search with a few playouts only (level 4's tree over its two best
  // candidates), and level 3 over fewer positions, to stay quick; the choice they return goes
  // through the same steps as with their full budgets.
  struct Run {
    int level;
    long positions;
    long playouts;
  };
  for (const Run run :
       {Run{1, 100'000, 0}, Run{2, 100'000, 0}, Run{3, 10'000, 12}, Run{4, 100'000, 2}}) {
    SCOPED_TRACE("level " + std::to_string(run.level));
    ComputerPlayer computer(run.level, 17);
    computer.limitPlayouts(run.playouts);
    RandomPlayer random(23);
    const CheckingSeat seat = checkGames(computer, random, run.positions);
    EXPECT_GE(seat.picks, run.positions / 100) << "picks came up";
    EXPECT_GE(seat.blocks, run.positions / 1000) << "blocks came up";
    EXPECT_GE(seat.extrasUsed, run.positions / 1000) << "the computer used extras";
  }
}

}  // namespace
}  // namespace karomatik
