// Two fixed players to measure the computer against: one that chooses everything at random,
// and a greedy one (a square when a claim makes one, else the opponent's next square blocked,
// else any field; every extra used, its fields and block picked at random).
#pragma once

#include <cstdint>
#include <optional>

#include "rules/position.h"
#include "rules/random.h"

namespace karomatik {

class RandomPlayer {
 public:
  explicit RandomPlayer(std::uint32_t seed) : random_(seed) {}
  [[nodiscard]] Field chooseClaim(const Position& position);
  [[nodiscard]] bool wantsExtra(const Position& position);
  [[nodiscard]] std::optional<Field> choosePick(const Position& position);
  [[nodiscard]] std::optional<Field> chooseBlock(const Position& position);

 private:
  PortableRandom random_;
};

class GreedyBaseline {
 public:
  explicit GreedyBaseline(std::uint32_t seed) : random_(seed) {}
  [[nodiscard]] Field chooseClaim(const Position& position);
  [[nodiscard]] static bool wantsExtra(const Position& /*position*/) { return true; }
  [[nodiscard]] std::optional<Field> choosePick(const Position& position);
  [[nodiscard]] std::optional<Field> chooseBlock(const Position& position);

 private:
  PortableRandom random_;
};

}  // namespace karomatik
