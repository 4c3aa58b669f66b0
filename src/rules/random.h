// Random numbers passed to the rules: a source that tests can script, and the portable
// generator that gives the same numbers for the same seed on every machine.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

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

// The 32-bit Mersenne Twister, written out: the numbers of std::mt19937 for the same seed,
// several times faster than the library's engine.
class MersenneTwister {
 public:
  // How many numbers one twist of the state makes.
  static constexpr std::uint32_t kSize = 624;

  explicit MersenneTwister(std::uint32_t seed) { this->seed(seed); }
  void seed(std::uint32_t seed) {
    state_[0] = seed;
    for (std::uint32_t i = 1; i < kSize; ++i) {
      state_[i] = 1812433253U * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
    }
    next_ = kSize;
  }
  [[nodiscard]] std::uint32_t operator()() {
    if (next_ == kSize) twist();
    return tempered(state_[next_++]);
  }
  // The next kSize numbers at once, as kSize calls would give them: loops without a branch,
  // which the compiler turns into vector code. Requires: a multiple of kSize numbers taken
  // since the seed.
  void nextBlock(std::array<std::uint32_t, kSize>& numbers) {
    assert(next_ == kSize);
    twist();
    for (std::uint32_t i = 0; i < kSize; ++i) numbers[i] = tempered(state_[i]);
    next_ = kSize;
  }

 private:
  static constexpr std::uint32_t kShift = 397;
  static std::uint32_t mixed(std::uint32_t upper, std::uint32_t lower, std::uint32_t far) {
    const std::uint32_t y = (upper & 0x80000000U) | (lower & 0x7fffffffU);
    return far ^ (y >> 1) ^ ((0U - (lower & 1U)) & 0x9908b0dfU);
  }
  static std::uint32_t tempered(std::uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680U;
    y ^= (y << 15) & 0xefc60000U;
    return y ^ (y >> 18);
  }
  void twist() {
    std::uint32_t i = 0;
    for (; i < kSize - kShift; ++i) state_[i] = mixed(state_[i], state_[i + 1], state_[i + kShift]);
    for (; i < kSize - 1; ++i) {
      state_[i] = mixed(state_[i], state_[i + 1], state_[i + kShift - kSize]);
    }
    state_[kSize - 1] = mixed(state_[kSize - 1], state_[0], state_[kShift - 1]);
    next_ = 0;
  }
  std::array<std::uint32_t, kSize> state_;
  std::uint32_t next_ = kSize;
};

class PortableRandom final : public Random {
 public:
  explicit PortableRandom(std::uint32_t seed = 0) : engine_(seed) {}
  void seed(std::uint32_t seed) override {
    engine_.seed(seed);
    next_ = kValues;
  }
  // Built from 53 bits of two numbers of the engine: the standard distributions differ between
  // libraries, the engine does not. The values of a whole twist are made at once.
  [[nodiscard]] double next() override {
    if (next_ == kValues) makeValues();
    return values_[next_++];
  }

 private:
  static constexpr std::uint32_t kValues = MersenneTwister::kSize / 2;
  // Each value from 27 high bits of one number and 26 of the next: high * 2^-27 + low * 2^-53,
  // where both terms and their sum, below 2^53 units of 2^-53, are exact.
  void makeValues() {
    std::array<std::uint32_t, MersenneTwister::kSize> numbers;
    engine_.nextBlock(numbers);
    for (std::uint32_t i = 0; i < kValues; ++i) {
      const auto high = static_cast<std::int32_t>(numbers[2 * i] >> 5);
      const auto low = static_cast<std::int32_t>(numbers[2 * i + 1] >> 6);
      values_[i] = static_cast<double>(high) * 0x1p-27 + static_cast<double>(low) * 0x1p-53;
    }
    next_ = 0;
  }
  MersenneTwister engine_;
  std::array<double, kValues> values_;
  std::uint32_t next_ = kValues;
};

// A whole number from 1 to `n`, each equally likely: floor(next() * n) + 1, one value drawn.
// Requires: n >= 1.
[[nodiscard]] inline int drawNumber(Random& random, int n) {
  assert(n >= 1);
  // The product is not negative, so truncation is the floor.
  return static_cast<int>(random.next() * n) + 1;
}

}  // namespace karomatik
