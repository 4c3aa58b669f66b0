// Order statistics over repeated measurements: median, 99th percentile and worst.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace karomatik::bench {

struct Summary {
  std::size_t count = 0;
  double median = 0;
  double p99 = 0;
  double worst = 0;
};

// Nearest-rank statistics of `samples`; all zero when there are none.
inline Summary summarize(std::vector<double> samples) {
  Summary summary;
  summary.count = samples.size();
  if (samples.empty()) return summary;
  std::sort(samples.begin(), samples.end());
  const auto rank = [&](double fraction) {
    const auto index = static_cast<std::size_t>(std::ceil(fraction * double(samples.size())));
    return samples[std::clamp<std::size_t>(index, 1, samples.size()) - 1];
  };
  summary.median = rank(0.5);
  summary.p99 = rank(0.99);
  summary.worst = samples.back();
  return summary;
}

}  // namespace karomatik::bench
