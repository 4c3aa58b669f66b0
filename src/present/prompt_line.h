// Row 23 of the game screen, under the board, where the game asks questions and prompts.
#pragma once

#include <string_view>

#include "console/console.h"

namespace karomatik {

inline constexpr int kPromptRow = 23;

// Writes `text` in cyan from row 23, column 2, and ends the line.
void showPrompt(Console& console, std::string_view text);

// Blanks `width` columns of row 23 from column 2 in the colours in force and ends the line.
// Requires: 0 <= width <= 79.
void clearPrompt(Console& console, int width);

}  // namespace karomatik
