// The look of selection mode, in which an extra lets the current player pick fields: a prompt
// under the board and a help line saying that Esc leaves the selection.
#pragma once

#include <string_view>

#include "console/console.h"

namespace karomatik {

// The prompt on row 23 while a field is picked.
inline constexpr std::string_view kSelectionPrompt = "Bitte geben Sie das gewünschte Feld an !";

// Shows the prompt on row 23 and the selection help line on row 25 (without a line end).
void openSelectionMode(Console& console);

// Blanks the prompt and puts the game's help line back on row 25.
void closeSelectionMode(Console& console);

}  // namespace karomatik
