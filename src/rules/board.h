// The board: which player holds each of the 81 fields, dark or bright, as four sets of fields
// (one bit a field), so that squares, counts and the full board are a few word operations,
// and as the cell value of each field, so that reading one field is one load.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

#include "rules/field.h"

namespace karomatik {

// A set of fields, bit (row - 1) * 10 + (col - 1); the tenth column and the bits from 90 up
// stay clear, so a shift by one column or one row never wraps onto another field.
__extension__ using FieldSet = unsigned __int128;

inline constexpr int kRowStride = 10;

// The bit of `field` in a FieldSet.
[[nodiscard]] constexpr FieldSet fieldBit(Field field) {
  return FieldSet{1} << ((field.row - 1) * kRowStride + (field.col - 1));
}

// The field of bit `index`. Requires: a bit of the playing area.
[[nodiscard]] constexpr Field fieldAt(int index) {
  return Field{index / kRowStride + 1, index % kRowStride + 1};
}

// All 81 fields of the playing area.
inline constexpr FieldSet kPlayingArea = [] {
  FieldSet all = 0;
  for (int row = 1; row <= kBoardSize; ++row) {
    for (int col = 1; col <= kBoardSize; ++col) all |= fieldBit(Field{row, col});
  }
  return all;
}();

inline constexpr std::uint64_t kEachByte = 0x0101010101010101;

// How many bits each byte of `word` holds, byte by byte.
[[nodiscard]] constexpr std::uint64_t bitsPerByte(std::uint64_t word) {
  word -= (word >> 1) & (0x55 * kEachByte);
  word = (word & (0x33 * kEachByte)) + ((word >> 2) & (0x33 * kEachByte));
  return (word + (word >> 4)) & (0x0f * kEachByte);
}

// How many bits of `word` are set, summed within bytes and then across them: a few word
// operations inline, where std::popcount on a processor without the instruction is a call.
[[nodiscard]] constexpr int countBits(std::uint64_t word) {
  return static_cast<int>((bitsPerByte(word) * kEachByte) >> 56);
}

// How many fields the set holds.
[[nodiscard]] constexpr int countFields(FieldSet set) {
  return countBits(static_cast<std::uint64_t>(set)) +
         countBits(static_cast<std::uint64_t>(set >> 64));
}

// The index of the lowest field of a set. Requires: set not empty.
[[nodiscard]] constexpr int lowestField(FieldSet set) {
  const auto low = static_cast<std::uint64_t>(set);
  return low != 0 ? std::countr_zero(low)
                  : 64 + std::countr_zero(static_cast<std::uint64_t>(set >> 64));
}

// The top-left fields of every 2x2 block of the set: a bit survives where the field to its
// right, the one below and the one diagonally below are in the set too. The empty tenth column
// and the empty bits past row 9 keep blocks from leaving the board.
[[nodiscard]] constexpr FieldSet blocksOf(FieldSet set) {
  return set & (set >> 1) & (set >> kRowStride) & (set >> (kRowStride + 1));
}

// The fields of `open` that complete a 2x2 block whose other three fields are in `three`.
[[nodiscard]] constexpr FieldSet fieldsCompletingBlock(FieldSet three, FieldSet open) {
  constexpr int kRight = 1;
  constexpr int kBelow = kRowStride;
  constexpr int kDiagonal = kRowStride + 1;
  const FieldSet d = three;
  // By top-left field: the blocks whose one open field is the top-left, top-right,
  // bottom-left or bottom-right one; each moved back onto that field.
  const FieldSet topLeft = open & (d >> kRight) & (d >> kBelow) & (d >> kDiagonal);
  const FieldSet topRight = d & (open >> kRight) & (d >> kBelow) & (d >> kDiagonal);
  const FieldSet bottomLeft = d & (d >> kRight) & (open >> kBelow) & (d >> kDiagonal);
  const FieldSet bottomRight = d & (d >> kRight) & (d >> kBelow) & (open >> kDiagonal);
  return topLeft | topRight << kRight | bottomLeft << kBelow | bottomRight << kDiagonal;
}

class Board {
 public:
  // The cell value of `field`: 0, 1, 2, 5 or 6.
  [[nodiscard]] int operator[](Field field) const { return values_[valueIndex(field)]; }
  // Gives `field` cell value `value`. Requires: value 0, 1, 2, 5 or 6.
  void set(Field field, int value) {
    const FieldSet bit = fieldBit(field);
    std::uint8_t& cell = values_[valueIndex(field)];
    // The cell value names the one set that holds the field.
    if (cell != kEmpty) {
      sets_[setIndex(cell)] &= ~bit;
    } else {
      empty_ &= ~bit;
    }
    if (value != kEmpty) {
      sets_[setIndex(value)] |= bit;
    } else {
      empty_ |= bit;
    }
    cell = static_cast<std::uint8_t>(value);
  }
  // Every field becomes empty.
  void clear() {
    sets_ = {};
    empty_ = kPlayingArea;
    values_ = {};
  }
  // The fields holding cell value `value` (0 for the empty ones).
  [[nodiscard]] FieldSet fieldsHolding(int value) const {
    if (value == kEmpty) return empty_;
    return sets_[setIndex(value)];
  }
  // The dark fields of `player` (1 or 2): fieldsHolding(darkField(player)).
  [[nodiscard]] FieldSet darkFields(int player) const {
    assert(player == 1 || player == 2);
    return sets_[static_cast<std::size_t>(player - 1)];
  }
  [[nodiscard]] FieldSet occupied() const { return sets_[0] | sets_[1] | sets_[2] | sets_[3]; }
  // Whether no rule ever set a bit outside the 81 fields (the tenth column, bits from 90 up).
  [[nodiscard]] bool outsideIsEmpty() const { return (occupied() & ~kPlayingArea) == 0; }

  friend bool operator==(const Board&, const Board&) = default;

 private:
  static std::size_t valueIndex(Field field) {
    assert(field.row >= 1 && field.row <= kBoardSize && field.col >= 1 && field.col <= kBoardSize);
    return static_cast<std::size_t>((field.row - 1) * kBoardSize + (field.col - 1));
  }
  static std::size_t setIndex(int value) {
    assert(value == 1 || value == 2 || value == 5 || value == 6);
    return static_cast<std::size_t>(value <= 2 ? value - 1 : value - 3);
  }
  // Dark fields of players 1 and 2, then bright fields of players 1 and 2: what the rules
  // compute with.
  std::array<FieldSet, 4> sets_{};
  // The fields that none of them holds, kept beside them: the claims, the full board and the
  // computer's threats read them at every move.
  FieldSet empty_ = kPlayingArea;
  // The same as one cell value a field, row by row: what the screens read, at every repaint.
  std::array<std::uint8_t, kBoardSize * kBoardSize> values_{};
};

}  // namespace karomatik
