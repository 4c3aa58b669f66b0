// Whole random numbers in the game's one form: floor(random() * n) + 1.
#pragma once

#include <cassert>
#include <cmath>

#include "console/console.h"

namespace karomatik {

// A whole number from 1 to `n`, each equally likely; takes one value of console.random().
// Requires: n >= 1.
[[nodiscard]] inline int drawNumber(Console& console, int n) {
  assert(n >= 1);
  return static_cast<int>(std::floor(console.random() * n)) + 1;
}

}  // namespace karomatik
