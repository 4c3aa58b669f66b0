// A random source that gives the same numbers for the same seed on every machine.
#pragma once

#include <cstdint>
#include <random>

namespace karomatik {

class PortableRandom {
 public:
  explicit PortableRandom(std::uint32_t seed = 0) : engine_(seed) {}
  // Restarts the sequence from `seed`.
  void seed(std::uint32_t seed) { engine_.seed(seed); }
  // Uniform in [0, 1), built from 53 bits of the engine (the standard distributions differ
  // between libraries, the engine does not).
  [[nodiscard]] double next();

 private:
  std::mt19937 engine_;
};

}  // namespace karomatik
