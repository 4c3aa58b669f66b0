// Display names of the extras; each is 34 characters.
#pragma once

#include <array>
#include <string_view>

#include "rules/extra.h"

namespace karomatik {

inline constexpr std::array<std::string_view, kExtraCount> kExtraNames = {
    "-------kein Extra vorhanden-------", "-----1 helles Feld verdunkeln-----",
    "-----2 helle Felder verdunkeln----", "--1 Feld anderer Farbe einfärben--",
    "----2 Spielzüge hintereinander----", "---4 Felder per Zufall einfärben--",
    "-10 Felder per Zufall invertieren-", "--1 Reihe um 2 Felder verschieben-",
    "-1 helles Quadrat (2*2) verdunkeln"};

// The name of `extra` as the panel shows it.
[[nodiscard]] constexpr std::string_view extraName(Extra extra) {
  return kExtraNames[static_cast<std::size_t>(extraNumber(extra))];
}

}  // namespace karomatik
