// Picks the best of a few candidates from sampled results: each round plays every remaining
// candidate equally often and keeps the better half, so the playouts go to the close calls.
#pragma once

#include <algorithm>
#include <bit>
#include <numeric>
#include <vector>

#include "ai/think_limit.h"

namespace karomatik {

// The index of the best of `count` candidates (0 when there is one), by the mean of
// `sample(index)` (a result from 0 to 1) over about `budget` samples in all, fewer when
// `limit` is reached first. Ties and a search stopped before its first sample favour the
// lower index. `samples` counts the samples taken. Requires: count >= 1.
template <typename Sample>
[[nodiscard]] int bestBySuccessiveHalving(int count, long budget, ThinkLimit& limit,
                                          Sample&& sample, long& samples) {
  struct Tally {
    double total = 0;
    long games = 0;
    [[nodiscard]] double mean() const { return games > 0 ? total / double(games) : 0.0; }
  };
  std::vector<Tally> tallies(static_cast<std::size_t>(count));
  std::vector<int> alive(static_cast<std::size_t>(count));
  std::iota(alive.begin(), alive.end(), 0);
  const long rounds = std::max(1L, long(std::bit_width(static_cast<unsigned>(count - 1))));
  bool stopped = false;
  while (alive.size() > 1 && !stopped) {
    const long each = std::max(1L, budget / (long(alive.size()) * rounds));
    for (const int index : alive) {
      Tally& tally = tallies[static_cast<std::size_t>(index)];
      for (long game = 0; game < each && !stopped; ++game) {
        stopped = limit.reached();
        if (stopped) break;
        tally.total += sample(index);
        ++tally.games;
        ++samples;
      }
      if (stopped) break;
    }
    if (stopped) break;
    std::ranges::stable_sort(alive, [&](int a, int b) {
      return tallies[static_cast<std::size_t>(a)].mean() >
             tallies[static_cast<std::size_t>(b)].mean();
    });
    alive.resize((alive.size() + 1) / 2);
  }
  // Stopped within a round, only the candidates that had their full share are compared.
  long most = 0;
  for (const int index : alive)
    most = std::max(most, tallies[static_cast<std::size_t>(index)].games);
  int best = alive.front();
  double bestMean = -1;
  for (const int index : alive) {
    const Tally& tally = tallies[static_cast<std::size_t>(index)];
    if (tally.games > 0 && tally.games * 2 >= most && tally.mean() > bestMean) {
      best = index;
      bestMean = tally.mean();
    }
  }
  return best;
}

}  // namespace karomatik
