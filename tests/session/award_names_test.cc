// Only a player of exactly the favoured name is favoured at the award after his opponent's
// move; the award itself is tested with the rules.
#include <gtest/gtest.h>

#include <string>

#include "rules/award.h"
#include "support/fake_console.h"
#include "support/random_draws.h"
#include "support/step_runner.h"

namespace karomatik {
namespace {

TEST(AwardExtraToNextPlayer, OnlyTheExactFavouredNameDrawsASecondTime) {
  const struct {
    const char* name;
    int draws;
  } rows[] = {{"Pralk", 2},  {"pralk", 1}, {"PRALK", 1},  {"Pralk ", 1},
              {" Pralk", 1}, {"Pral", 1},  {"Pralkk", 1}, {"", 1}};
  static_assert(kFavouredName == "Pralk");
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string("name '") + row.name + "'");
    testing::FakeConsole console;
    Game game(console);
    game.state.playerNames[1] = "Anna";
    game.state.playerNames[2] = row.name;
    game.state.currentPlayer = 2;
    // A draw of 100 gives nothing; the favoured player's second draw gives extra 4.
    console.scriptRandom({testing::valueForDraw(100, 100), testing::valueForDraw(4, 6)});
    (void)testing::playFrom(game, console, TurnStep::award, testing::atAnyQuestion);
    EXPECT_EQ(console.randomDraws(), row.draws);
    EXPECT_EQ(game.state.heldExtra[2], row.draws == 2 ? Extra::twoMoves : Extra::none);
    EXPECT_EQ(game.state.heldExtra[1], Extra::none) << "only the player who moves next draws";
  }
}

}  // namespace
}  // namespace karomatik
