/*
 * Builds each double from two engine draws as (high * 2^26 + low) / 2^53.
 */
#include "console/portable_random.h"

namespace karomatik {

double PortableRandom::next() {
  const auto high = static_cast<double>(engine_() >> 5);  // 27 bits
  const auto low = static_cast<double>(engine_() >> 6);   // 26 bits
  return (high * 67108864.0 + low) / 9007199254740992.0;
}

}  // namespace karomatik
