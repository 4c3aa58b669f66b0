// Display names of the extras, indexed by extra number 0 (none) to 8; each is 34 characters.
#pragma once

#include <array>
#include <cassert>
#include <string_view>

namespace karomatik {

inline constexpr std::array<std::string_view, 9> kExtraNames = {
    "-------kein Extra vorhanden-------", "-----1 helles Feld verdunkeln-----",
    "-----2 helle Felder verdunkeln----", "--1 Feld anderer Farbe einfärben--",
    "----2 Spielzüge hintereinander----", "---4 Felder per Zufall einfärben--",
    "-10 Felder per Zufall invertieren-", "--1 Reihe um 2 Felder verschieben-",
    "-1 helles Quadrat (2*2) verdunkeln"};

// The name of extra `extra`. Requires: 0 <= extra <= 8.
[[nodiscard]] inline std::string_view extraName(int extra) {
  assert(extra >= 0 && extra < static_cast<int>(kExtraNames.size()));
  return kExtraNames[static_cast<std::size_t>(extra)];
}

}  // namespace karomatik
