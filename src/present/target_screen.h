// The target screen: how many squares win the game.
#pragma once

#include <string_view>

#include "console/console.h"

namespace karomatik {

// The question on row 5 from column 5.
inline constexpr std::string_view kTargetQuestion =
    "Bitte geben Sie die Anzahl der Quadrate an, die zum Sieg führt !";

// Clears the screen (the background stays the blue of the name entry) and draws the question
// and the help lines.
void drawTargetScreen(Console& console);

// Shows `target` on row 7, right-aligned in columns 5 and 6.
void showTarget(Console& console, int target);

}  // namespace karomatik
