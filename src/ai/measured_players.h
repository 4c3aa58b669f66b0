// Every player the tournament can measure, by name: the computer's levels, the flat search
// level 4 played before its tree ("4flat"), and the baseline players ("random", "greedy",
// "mc" the flat Monte Carlo player of 3000 playouts a decision, "uct" the plain UCT).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "ai/baseline_players.h"
#include "ai/computer_player.h"
#include "rules/position.h"

namespace karomatik {

using MeasuredPlayer =
    std::variant<ComputerPlayer, RandomPlayer, GreedyBaseline, FlatMonteCarlo, PlainUct>;

// The player named `name` with its own generator seeded with `seed`; nothing for another name.
[[nodiscard]] std::optional<MeasuredPlayer> makeMeasuredPlayer(std::string_view name,
                                                               std::uint32_t seed);

// The names makeMeasuredPlayer knows, for a usage line.
inline constexpr std::string_view kMeasuredPlayerNames = "1 2 3 4 4flat random greedy mc uct";

// A measured player asked as a seat of playGame asks its player.
struct MeasuredSeat {
  MeasuredPlayer& player;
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

}  // namespace karomatik
