/*
 * Turns the screen and its new tones into 64-bit words and chains them in a fixed order into one
 * value.
 */
#include "support/observation_digest.h"

#include <bit>
#include <cstring>

namespace karomatik::testing {

void ObservationDigest::mix(std::uint64_t word) {
  // FNV-1a over 64-bit words: order matters, and any changed bit changes the rest of the chain.
  value_ = (value_ ^ word) * 0x100000001b3ULL;
}

void ObservationDigest::observe(const TextScreen& screen, std::span<const Tone> newTones) {
  ++keyWaits_;
  const Cell* const cells = &screen.cell(1, 1);
  constexpr int kCells = kScreenRows * kScreenCols;
  // The loop takes cells in pairs, so an odd count would make it read past the last one.
  static_assert(kCells % 2 == 0);
  for (int i = 0; i < kCells; i += 2) {
    mix(std::uint64_t{cellWord(cells[i])} << 32 | cellWord(cells[i + 1]));
  }
  mix(static_cast<std::uint64_t>(screen.cursorRow()) << 48 |
      static_cast<std::uint64_t>(screen.cursorCol()) << 32 |
      static_cast<std::uint64_t>(screen.foreground()) << 24 |
      static_cast<std::uint64_t>(screen.background()) << 16 |
      static_cast<std::uint64_t>(screen.blinking()) << 8 |
      static_cast<std::uint64_t>(screen.border()));
  // The count goes in even when it is 0, so a tone that moves to the next wait changes the chain.
  mix(newTones.size());
  for (const Tone& tone : newTones) {
    mix(static_cast<std::uint64_t>(tone.hz));
    // The exact bits of the double go in, so 4.5 and 4 stay different.
    mix(std::bit_cast<std::uint64_t>(tone.ticks));
  }
}

}  // namespace karomatik::testing
