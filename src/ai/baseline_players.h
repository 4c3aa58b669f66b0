// Fixed players to measure the computer against: one that chooses everything at random, a
// greedy one (a square when a claim makes one, else the opponent's next square blocked, else
// any field; every extra used, its fields and block picked at random), a flat Monte Carlo
// player and a plain UCT tree search, the plainest strong players.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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

// Every legal answer of every question gets an equal share of `playouts` playouts of the
// rule of thumb (playout.h), and the answer that won most is taken.
class FlatMonteCarlo {
 public:
  static constexpr long kPlayouts = 3000;
  explicit FlatMonteCarlo(std::uint32_t seed, long playouts = kPlayouts)
      : random_(seed), playouts_(playouts) {}
  [[nodiscard]] Field chooseClaim(const Position& position);
  [[nodiscard]] bool wantsExtra(const Position& position);
  [[nodiscard]] std::optional<Field> choosePick(const Position& position);
  [[nodiscard]] std::optional<Field> chooseBlock(const Position& position);

 private:
  // The index of the answer of `count` whose `playOn(index, random)` (a result from 0 to 1)
  // is best on average. Requires: count >= 1.
  template <typename PlayOn>
  [[nodiscard]] int bestAnswer(int count, PlayOn&& playOn);
  // The index of the best of `answers` to the question `asked` stands at.
  template <typename Answers>
  [[nodiscard]] int bestOf(const Position& asked, const Answers& answers);

  PortableRandom random_;
  long playouts_;
};

// Open-loop UCT (UCB1) over the claims of both players: each iteration draws the chances
// anew, walks the tree of claims from the root, adds one claim and plays the game out by the
// rule of thumb; the extras are answered by the rule of thumb. A search of a claim plays
// about `turns` turns, as many as level 4's flat search.
class PlainUct {
 public:
  static constexpr long kTurns = 4'500'000;
  explicit PlainUct(std::uint32_t seed, long turns = kTurns) : random_(seed), turns_(turns) {}
  [[nodiscard]] Field chooseClaim(const Position& position);
  [[nodiscard]] static bool wantsExtra(const Position& /*position*/) { return true; }
  [[nodiscard]] std::optional<Field> choosePick(const Position& position);
  [[nodiscard]] std::optional<Field> chooseBlock(const Position& position);

 private:
  struct Edge {
    int field;  // bit index of the claimed field
    int child;  // node index
    long visits = 0;
    double won = 0;  // for the player who claims
  };
  struct Node {
    std::vector<Edge> edges;
    long visits = 0;
  };
  // One iteration from `root`; returns the turns its playout played.
  int iterate(const Position& root);

  PortableRandom random_;
  long turns_;
  std::vector<Node> nodes_;
};

}  // namespace karomatik
