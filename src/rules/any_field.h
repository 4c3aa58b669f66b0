// One field of a set drawn at random, each equally likely: how the tests' random players, the
// playouts and the computer's weakest level choose among fields.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "rules/board.h"
#include "rules/random.h"

namespace karomatik {

// kNthBitOfByte[byte][n]: the position of the n-th set bit of the byte (from 0, lowest first).
inline constexpr auto kNthBitOfByte = [] {
  std::array<std::array<std::uint8_t, 8>, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    std::size_t n = 0;
    for (std::uint8_t bit = 0; bit < 8; ++bit) {
      if ((byte >> bit & 1U) != 0) table[byte][n++] = bit;
    }
  }
  return table;
}();

// The position of the n-th set bit of `word` (from 0, lowest first). Requires: n below the
// bits set. Finds the byte by running sums of the bytes' counts, then the bit within it,
// without a branch that a random n would mispredict.
[[nodiscard]] constexpr int nthBit(std::uint64_t word, int n) {
  const std::uint64_t sums = bitsPerByte(word) * kEachByte;  // byte i: bits in bytes 0..i
  // The bytes whose running sum passes n: the first of them holds the bit.
  const std::uint64_t reached =
      ((sums | (0x80 * kEachByte)) - static_cast<std::uint64_t>(n + 1) * kEachByte) &
      (0x80 * kEachByte);
  const int shift = std::countr_zero(reached) & ~7;
  const auto before = static_cast<int>(((sums << 8) >> shift) & 0xff);  // bits in lower bytes
  const auto byte = static_cast<std::size_t>((word >> shift) & 0xff);
  return shift + kNthBitOfByte[byte][static_cast<std::size_t>(n - before)];
}

// The index of the n-th field of `set` (from 0, lowest first). Requires: n below
// countFields(set).
[[nodiscard]] constexpr int nthField(FieldSet set, int n) {
  const auto low = static_cast<std::uint64_t>(set);
  const int lowCount = countBits(low);
  const bool inHigh = n >= lowCount;
  return (inHigh ? 64 : 0) +
         nthBit(inHigh ? static_cast<std::uint64_t>(set >> 64) : low, n - (inHigh ? lowCount : 0));
}

// One field of a set, each equally likely: one number drawn from `random`, the field at that
// place in the set's order. Requires: set not empty.
[[nodiscard]] inline Field anyFieldOf(FieldSet set, Random& random) {
  assert(set != 0);
  return fieldAt(nthField(set, drawNumber(random, countFields(set)) - 1));
}

}  // namespace karomatik
