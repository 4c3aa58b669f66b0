/*
 * Turns a player's name and a seed into a ready player inside a variant, trying the fixed names
 * first and then a single digit as a computer level.
 */
#include "ai/measured_players.h"

namespace karomatik {

std::optional<MeasuredPlayer> makeMeasuredPlayer(std::string_view name, std::uint32_t seed) {
  // The players hold generators that are not copied, so each is made where it stays.
  const auto make = [&]<typename Player>(auto... arguments) {
    return std::optional<MeasuredPlayer>(std::in_place, std::in_place_type<Player>, arguments...);
  };
  if (name == "random") return make.operator()<RandomPlayer>(seed);
  if (name == "greedy") return make.operator()<GreedyBaseline>(seed);
  if (name == "mc") return make.operator()<FlatMonteCarlo>(seed);
  if (name == "uct") return make.operator()<PlainUct>(seed);
  if (name == "4flat")
    return make.operator()<ComputerPlayer>(ComputerPlayer::FlatLevelFour{}, seed);
  // The size test runs first, so name[0] is not read from an empty name; "3" passes level 3.
  if (name.size() == 1 && name[0] >= '0' + kLowestComputerLevel &&
      name[0] <= '0' + kHighestComputerLevel) {
    return make.operator()<ComputerPlayer>(name[0] - '0', seed);
  }
  return std::nullopt;
}

}  // namespace karomatik
