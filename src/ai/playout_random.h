// The computer's generator for one playout: cheap to seed, so that the k-th playout of every
// candidate move can draw the same numbers and the candidates are compared on equal luck.
#pragma once

#include <cstdint>

#include "rules/random.h"

namespace karomatik {

// SplitMix64: a 64-bit counter passed through a mixing function.
class PlayoutRandom final : public Random {
 public:
  explicit PlayoutRandom(std::uint64_t seed) : state_(seed) {}
  void seed(std::uint32_t seed) override { state_ = seed; }
  [[nodiscard]] double next() override {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1p-53;
  }

 private:
  std::uint64_t state_;
};

}  // namespace karomatik
