// The title banner shown once at start-up: the game's name in two bands of block letters.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/console.h"

namespace karomatik {

// The line in row 23 of the banner, between shades.
inline constexpr std::string_view kTitleCredit = "Karomatik - das Quadratspiel für zwei Spieler";

// The 25 rows of the banner as UTF-8 text, 79 characters each.
[[nodiscard]] const std::array<std::string, 25>& titleBanner();

// Draws the banner over the whole screen without scrolling it.
void drawTitleScreen(Console& console);

}  // namespace karomatik
