/*
 * Builds players from their names and plays seeded series between two of them. shareWon derives
 * each game's seeds, makes both players anew, caps the computer ones, seats them in alternating
 * order and adds up the points. Making them afresh lets a game depend on its own seeds and not on
 * the games before it.
 */
#include "ai/match.h"

#include <cassert>

namespace karomatik {

std::optional<Contender> makeContender(std::string_view name, std::uint32_t seed) {
  // The players hold generators that are not copied, so each is made where it stays.
  const auto make = [&]<typename Player>(auto... arguments) {
    return std::optional<Contender>(std::in_place, std::in_place_type<Player>, arguments...);
  };
  if (name == "random") return make.operator()<RandomPlayer>(seed);
  if (name == "greedy") return make.operator()<GreedyBaseline>(seed);
  if (name == "mc") return make.operator()<FlatMonteCarlo>(seed);
  if (name == "uct") return make.operator()<PlainUct>(seed);
  if (name == "4flat")
    return make.operator()<ComputerPlayer>(ComputerPlayer::FlatLevelFour{}, seed);
  if (name.size() == 1 && name[0] >= '0' + kLowestComputerLevel &&
      name[0] <= '0' + kHighestComputerLevel) {
    return make.operator()<ComputerPlayer>(name[0] - '0', seed);
  }
  return std::nullopt;
}

GameSeeds seedsOfGame(std::uint32_t seed, int game) {
  const auto index = static_cast<std::uint32_t>(game);
  // Game 0 from seed 0 gets 1, 2 and 1000000, game 1 gets 3, 4 and 1000001; unsigned sums wrap
  // around instead of overflowing.
  return {seed + index * 2 + 1, seed + index * 2 + 2, seed + index + 1'000'000};
}

double shareWon(std::string_view player, std::string_view against, int games, int target,
                std::uint32_t seed, long playoutCap) {
  double won = 0;
  for (int game = 0; game < games; ++game) {
    const GameSeeds seeds = seedsOfGame(seed, game);
    std::optional<Contender> measured = makeContender(player, seeds.first);
    std::optional<Contender> other = makeContender(against, seeds.second);
    assert(measured && other);
    // Only computer players take the cap; the baselines are left as they are.
    for (Contender* contender : {&*measured, &*other}) {
      if (auto* computer = std::get_if<ComputerPlayer>(contender))
        computer->limitPlayouts(playoutCap);
    }
    ContenderSeat measuredSeat{*measured};
    ContenderSeat otherSeat{*other};
    PortableRandom chance(seeds.chance);
    const bool measuredFirst = game % 2 == 0;
    const int winner = measuredFirst ? playGame(measuredSeat, otherSeat, target, chance)
                                     : playGame(otherSeat, measuredSeat, target, chance);
    // playGame names the winner by seat, so the measured player is 2 in odd games.
    const int measuredPlayer = measuredFirst ? 1 : 2;
    won += winner == measuredPlayer ? 1.0 : winner == kNoPlayer ? 0.5 : 0.0;
  }
  return won / games;
}

}  // namespace karomatik
