// What the computer's tree searches share: the choice among a node's answers by UCB1 and the
// result of an iteration's game added along the path it took.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "ai/playout.h"

namespace karomatik {

// The index of the edge (with `visits` and `won`, results from 0 to 1 for the player who
// answers) of `edges` with the best UCB1 score for a node of `nodeVisits` visits, an unvisited
// one first; of those that `open(edge)` admits; nothing when none is admitted.
template <typename Edges, typename Open>
[[nodiscard]] std::optional<std::size_t> byUcb1(const Edges& edges, long nodeVisits,
                                                double exploration, Open&& open) {
  const double logVisits = std::log(double(std::max(nodeVisits, 1L)));
  std::optional<std::size_t> best;
  double bestScore = -1;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const auto& edge = edges[i];
    if (!open(edge)) continue;
    const double score = edge.visits == 0
                             ? 2.0
                             : edge.won / double(edge.visits) +
                                   exploration * std::sqrt(logVisits / double(edge.visits));
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

// `player`'s result from the first player's `firstResult` (0 lost to 1 won).
[[nodiscard]] constexpr double resultOf(int player, double firstResult) {
  return player == kFirstPlayer ? firstResult : 1.0 - firstResult;
}

// Counts a game's result into every node and edge of `path` (steps with a `node` index into
// `nodes` and an `edge` index into its edges), for the player `moverOf(step)` who answered
// there: `firstResult` is the first player's, from 0 (lost) to 1 (won).
template <typename Nodes, typename Path, typename MoverOf>
void backUpResult(Nodes& nodes, const Path& path, double firstResult, MoverOf&& moverOf) {
  for (const auto& step : path) {
    auto& node = nodes[static_cast<std::size_t>(step.node)];
    auto& edge = node.edges[step.edge];
    ++node.visits;
    ++edge.visits;
    edge.won += resultOf(moverOf(step), firstResult);
  }
}

// backUpResult for the game won by `winner` (0 a draw).
template <typename Nodes, typename Path, typename MoverOf>
void backUp(Nodes& nodes, const Path& path, int winner, MoverOf&& moverOf) {
  backUpResult(nodes, path, resultFor(kFirstPlayer, winner), moverOf);
}

}  // namespace karomatik
