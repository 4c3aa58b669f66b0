// The extra panel beside the board (each player's held extra, the current player's active
// one) and the question under the board whether to use the held extra now.
#pragma once

#include <string_view>

#include "console/console.h"
#include "rules/position.h"

namespace karomatik {

// Row 22 when the current player has no extra active; 34 characters like every extra name.
inline constexpr std::string_view kNoActiveExtra = "--------kein Extra aktiviert------";

// The question on row 23 whether to use the held extra now.
inline constexpr std::string_view kExtraQuestion = "Möchten Sie Ihr Extra jetzt einsetzen ?";

// Redraws rows 8 and 13 (held extras of players 1 and 2, in their bright colours) and row 22
// (the current player's active extra, in his bright colour) from column 43.
void showExtras(Console& console, const Position& position);

// Asks on row 23 whether to use the held extra now.
void askExtraQuestion(Console& console);

// Blanks the question again.
void clearExtraQuestion(Console& console);

}  // namespace karomatik
