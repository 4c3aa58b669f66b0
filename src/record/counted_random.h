// The game's random numbers, counted since they were seeded: a record says where they stood
// when its game began as the seed and the count (record_rules.h restores them from those).
#pragma once

#include <cstdint>

#include "rules/random.h"

namespace karomatik {

class CountedRandom final : public Random {
 public:
  // Draws from `source`, which must outlive it.
  explicit CountedRandom(Random& source) : source_(source) {}
  [[nodiscard]] double next() override {
    ++drawn_;
    return source_.next();
  }
  void seed(std::uint32_t seed) override {
    source_.seed(seed);
    seed_ = seed;
    drawn_ = 0;
  }
  // The seed given last, and how many numbers were drawn since.
  [[nodiscard]] std::uint32_t seeded() const { return seed_; }
  [[nodiscard]] std::uint64_t drawn() const { return drawn_; }

 private:
  Random& source_;
  std::uint32_t seed_ = 0;
  std::uint64_t drawn_ = 0;
};

}  // namespace karomatik
