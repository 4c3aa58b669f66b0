// Random numbers passed to the rules: a source that tests can script, and the portable
// generator that gives the same numbers for the same seed on every machine.
#pragma once

#include <cassert>
#include <cmath>
#include <cstdint>
#include <random>

namespace karomatik {

class Random {
 public:
  Random() = default;
  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;
  virtual ~Random() = default;
  // Uniform in [0, 1).
  [[nodiscard]] virtual double next() = 0;
  // Restarts the sequence from `seed`.
  virtual void seed(std::uint32_t seed) = 0;
};

class PortableRandom final : public Random {
 public:
  explicit PortableRandom(std::uint32_t seed = 0) : engine_(seed) {}
  void seed(std::uint32_t seed) override { engine_.seed(seed); }
  // Built from 53 bits of the engine: the standard distributions differ between libraries,
  // the engine does not.
  [[nodiscard]] double next() override {
    const auto high = static_cast<double>(engine_() >> 5);  // 27 bits
    const auto low = static_cast<double>(engine_() >> 6);   // 26 bits
    return (high * 67108864.0 + low) / 9007199254740992.0;
  }

 private:
  std::mt19937 engine_;
};

// A whole number from 1 to `n`, each equally likely: floor(next() * n) + 1, one value drawn.
// Requires: n >= 1.
[[nodiscard]] inline int drawNumber(Random& random, int n) {
  assert(n >= 1);
  return static_cast<int>(std::floor(random.next() * n)) + 1;
}

}  // namespace karomatik
