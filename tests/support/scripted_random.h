// A random source for tests of the rules: scripted values first, in order, then the numbers of
// a seeded portable generator; it counts every value drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "rules/field.h"
#include "rules/random.h"

namespace karomatik::testing {

// The random value that draws `number` out of 1 to `n`, away from the rounding edges.
[[nodiscard]] constexpr double valueForDraw(int number, int n) {
  return (number - 0.5) / n;
}

class ScriptedRandom final : public Random {
 public:
  explicit ScriptedRandom(std::uint32_t fallbackSeed = 0) : fallback_(fallbackSeed) {}

  // Values that next() gives after those scripted before. Requires: each in [0, 1).
  void script(std::initializer_list<double> values);
  // Scripts the value that draws `number` out of 1 to `n`.
  void scriptDraw(int number, int n) { script({valueForDraw(number, n)}); }
  // Scripts the draws of random fields, each drawn column first, then row.
  void scriptFields(const std::vector<Field>& fields);

  [[nodiscard]] double next() override;
  // Drops the scripted values not yet drawn; the fallback restarts from `seed`.
  void seed(std::uint32_t seed) override;

  // How many values next() has given, scripted or not.
  [[nodiscard]] int draws() const { return draws_; }

 private:
  std::vector<double> script_;
  std::size_t nextScripted_ = 0;
  PortableRandom fallback_;
  int draws_ = 0;
};

}  // namespace karomatik::testing
