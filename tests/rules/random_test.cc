#include "rules/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "support/scripted_random.h"

namespace karomatik {
namespace {

// The portable generator's value from two outputs of the standard's Mersenne Twister: 27 high
// bits of the first, 26 of the second, as a fraction of 2^53.
double valueOfTwoOutputs(std::mt19937& engine) {
  const double high = static_cast<double>(engine() >> 5);
  const double low = static_cast<double>(engine() >> 6);
  return (high * 67108864.0 + low) / 9007199254740992.0;
}

TEST(PortableRandom, GivesTheStandardMersenneTwistersNumbersForEverySeed) {
  for (const std::uint32_t seed : {0U, 1U, 5489U, 4711U, 0xffffffffU}) {
    SCOPED_TRACE(seed);
    std::mt19937 engine(seed);
    PortableRandom random(seed);
    // Far past the 624 words of one round of the engine's state.
    for (int i = 0; i < 2000; ++i) {
      const double value = random.next();
      ASSERT_EQ(value, valueOfTwoOutputs(engine)) << "value " << i;
      ASSERT_GE(value, 0.0);
      ASSERT_LT(value, 1.0);
    }
    random.seed(seed);
    engine.seed(seed);
    EXPECT_EQ(random.next(), valueOfTwoOutputs(engine));
  }
}

TEST(DrawNumber, TheEndsOfTheUnitRangeDrawOneAndN) {
  const double kLargest = std::nextafter(1.0, 0.0);
  for (const int n : {1, 6, 9, 100}) {
    SCOPED_TRACE(n);
    testing::ScriptedRandom random;
    random.script({0.0, kLargest});
    EXPECT_EQ(drawNumber(random, n), 1);
    EXPECT_EQ(drawNumber(random, n), n);
  }
}

}  // namespace
}  // namespace karomatik
