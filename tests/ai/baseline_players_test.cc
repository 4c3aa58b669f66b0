// The yardsticks of the tournament: the flat Monte Carlo player and the plain UCT answer only
// what the rules allow, and take the square that wins.
#include "ai/baseline_players.h"

#include <gtest/gtest.h>

#include "ai/match.h"
#include "rules/extra_effects.h"
#include "rules/turn.h"
#include "support/board_picture.h"

namespace karomatik {
namespace {

// Checks every claim, pick and block of `player` over a game against the greedy baseline.
template <typename Player>
struct CheckedSeat {
  Player& player;
  int asked = 0;
  Field chooseClaim(const Position& p) {
    ++asked;
    const Field field = player.chooseClaim(p);
    EXPECT_TRUE(canClaim(p.board, field));
    return field;
  }
  bool wantsExtra(const Position& p) { return player.wantsExtra(p); }
  std::optional<Field> choosePick(const Position& p) {
    const std::optional<Field> field = player.choosePick(p);
    EXPECT_EQ(field.has_value(), p.board.fieldsHolding(pickableValue(p)) != 0);
    if (field) {
      EXPECT_EQ(p.board[*field], pickableValue(p));
    }
    return field;
  }
  std::optional<Field> chooseBlock(const Position& p) {
    const std::optional<Field> block = player.chooseBlock(p);
    if (block) {
      EXPECT_TRUE(isBrightBlock(p, *block));
    }
    return block;
  }
};

template <typename Player>
void checkPlayer(Player& player) {
  for (int game = 0; game < 2; ++game) {
    CheckedSeat<Player> seat{player};
    GreedyBaseline greedy{std::uint32_t(game)};
    PortableRandom chance{std::uint32_t(100 + game)};
    (void)(game % 2 == 0 ? playGame(seat, greedy, 5, chance) : playGame(greedy, seat, 5, chance));
    EXPECT_GT(seat.asked, 5);
  }
  Position position;
  startGame(position);
  position.targetScore = 1;
  position.board = testing::boardFromPicture(R"(
    .........
    .........
    .........
    .........
    .....11..
    .....1...
    .........
    .........
    ........2)");
  EXPECT_EQ(player.chooseClaim(position), (Field{6, 7}));
}

TEST(BaselinePlayers, FlatMonteCarloAndPlainUctPlayByTheRules) {
  FlatMonteCarlo flat(3);
  checkPlayer(flat);
  PlainUct uct(4, 20'000);
  checkPlayer(uct);
}

}  // namespace
}  // namespace karomatik
