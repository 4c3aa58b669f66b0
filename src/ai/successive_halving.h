// Picks the best of a few candidates from sampled results: each round plays every remaining
// candidate equally often and keeps the better half, so the playouts go to the close calls.
#pragma once

#include <algorithm>
#include <bit>
#include <numeric>
#include <span>
#include <vector>

#include "ai/think_limit.h"

namespace karomatik {

// The index of the best of `count` candidates (0 when there is one) by the mean of
// `sample(index, k)` (a result from 0 to 1; k counts the candidate's samples from 0) plus its
// `priors[index]` (none when empty), over about `budget` samples in all, fewer when `limit`
// is reached first. Ties, and a search stopped before its first sample, favour the lower
// index. `samples` counts the samples taken. Requires: count >= 1, priors empty or count.
template <typename Sample>
[[nodiscard]] int bestBySuccessiveHalving(int count, std::span<const double> priors, long budget,
                                          ThinkLimit& limit, Sample&& sample, long& samples) {
  struct Tally {
    double total = 0;
    long games = 0;
  };
  const auto at = [](int index) { return static_cast<std::size_t>(index); };
  std::vector<Tally> tallies(at(count));
  const auto value = [&](int index) {
    const Tally& tally = tallies[at(index)];
    const double mean = tally.games > 0 ? tally.total / double(tally.games) : 0.0;
    return priors.empty() ? mean : mean + priors[at(index)];
  };
  std::vector<int> alive(at(count));
  std::iota(alive.begin(), alive.end(), 0);
  const long rounds = std::max(1L, long(std::bit_width(static_cast<unsigned>(count - 1))));
  bool stopped = false;
  while (alive.size() > 1 && !stopped) {
    const long each = std::max(1L, budget / (long(alive.size()) * rounds));
    for (const int index : alive) {
      Tally& tally = tallies[at(index)];
      for (long game = 0; game < each && !(stopped = limit.reached()); ++game) {
        tally.total += sample(index, tally.games);
        ++tally.games;
        ++samples;
      }
      if (stopped) break;
    }
    if (stopped) break;
    std::stable_sort(alive.begin(), alive.end(), [&](int a, int b) { return value(a) > value(b); });
    alive.resize((alive.size() + 1) / 2);
  }
  // Stopped within a round, only the candidates that had their full share are compared.
  long most = 0;
  for (const int index : alive) most = std::max(most, tallies[at(index)].games);
  int best = alive.front();
  for (const int index : alive) {
    const long games = tallies[at(index)].games;
    const bool compared = games > 0 && games * 2 >= most;
    if (compared && (tallies[at(best)].games * 2 < most || value(index) > value(best))) {
      best = index;
    }
  }
  return best;
}

}  // namespace karomatik
