// Whole games between two players on the rules alone, on the turn machine as the session
// plays them: the computer's levels, the random player and the greedy baseline, for measuring them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "ai/baseline_players.h"
#include "ai/computer_player.h"
#include "ai/seat_answer.h"
#include "rules/position.h"
#include "rules/random.h"
#include "rules/turn_machine.h"

namespace karomatik {

// One of the players a game can be played with.
using Contender =
    std::variant<ComputerPlayer, RandomPlayer, GreedyBaseline, FlatMonteCarlo, PlainUct>;

// The player named `name` with its own generator seeded with `seed`: "1" to "4" for the
// computer's levels, "4flat" for the flat search level 4 played before its tree, and the
// baseline players "random", "greedy", "mc" (flat Monte Carlo, 3000 playouts a decision) and
// "uct" (plain UCT); nothing for another name.
[[nodiscard]] std::optional<Contender> makeContender(std::string_view name, std::uint32_t seed);

// The names makeContender knows, for a usage line.
inline constexpr std::string_view kContenderNames = "1 2 3 4 4flat random greedy mc uct";

// A contender asked as a seat of playGame asks its player.
struct ContenderSeat {
  Contender& player;
  Field chooseClaim(const Position& p) {
    return std::visit([&](auto& c) { return c.chooseClaim(p); }, player);
  }
  bool wantsExtra(const Position& p) {
    return std::visit([&](auto& c) { return c.wantsExtra(p); }, player);
  }
  std::optional<Field> choosePick(const Position& p) {
    return std::visit([&](auto& c) { return c.choosePick(p); }, player);
  }
  std::optional<Field> chooseBlock(const Position& p) {
    return std::visit([&](auto& c) { return c.chooseBlock(p); }, player);
  }
};

// Plays one game to `target` with `first` as player 1 and `second` as player 2; `chance` is
// the game's random source (the awards and the random extras). Returns the winner, 0 for a
// draw; `turns` (when given) counts the turns played. Requires: target 1 to 10.
template <typename First, typename Second>
[[nodiscard]] int playGame(First& first, Second& second, int target, Random& chance,
                           int* turns = nullptr) {
  Position position;
  position.targetScore = target;
  TurnMachine machine(position, chance);
  int begun = 0;
  const auto countTurns = [&begun](TurnStep step) { begun += step == TurnStep::start ? 1 : 0; };
  machine.startGame(countTurns);
  while (!machine.decided()) {
    const QuestionKind kind = machine.asked();
    const Answer answer = position.currentPlayer == kFirstPlayer ? answerOf(first, position, kind)
                                                                 : answerOf(second, position, kind);
    machine.answer(answer, countTurns);
  }
  if (turns != nullptr) *turns = begun;
  return machine.winner();
}

// The seeds of game `game` of a series started from `seed`: each player's and the game's.
struct GameSeeds {
  std::uint32_t first;
  std::uint32_t second;
  std::uint32_t chance;
};
[[nodiscard]] GameSeeds seedsOfGame(std::uint32_t seed, int game);

// Whether the first-named player begins game `game` of a series that plays the targets in
// turn, `targets` of them (game k to the target k mod targets): the seats change from target
// to target and from round to round, so that each target and the series as a whole see both
// players begin equally often. Requires: targets >= 1.
[[nodiscard]] constexpr bool firstNamedBegins(int game, int targets) {
  return (game / targets + game % targets) % 2 == 0;
}

// The share of `games` seeded games to `target` that `player` wins against `against` (a
// draw counts half), player 1 in every other game; computer levels 3 and 4 search with at
// most `playoutCap` playouts when it is above 0. Requires: valid names, target 1 to 10.
[[nodiscard]] double shareWon(std::string_view player, std::string_view against, int games,
                              int target, std::uint32_t seed = 0, long playoutCap = 0);

}  // namespace karomatik
