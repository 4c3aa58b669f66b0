// What the game shows and sounds the same way in many tests: the fanfare of a win, the
// near-win signal, the question before a move and the texts of selection mode (the full board
// without a square is in board_picture.h).
#pragma once

#include <string_view>
#include <vector>

#include "console/tone.h"
#include "support/board_picture.h"

namespace karomatik::testing {

// The four rising tones that go with the winner frame.
inline const std::vector<Tone> kFanfare = {{600, 10}, {1000, 10}, {1400, 10}, {1800, 10}};

// The three tones when a player is one square short of the target.
inline const std::vector<Tone> kNearWinSignal = {{800, 15}, {1200, 15}, {1600, 20}};

// Row 23 from column 2 while the current player is asked whether to use his held extra.
inline constexpr std::string_view kExtraQuestion = "Möchten Sie Ihr Extra jetzt einsetzen ?";

// Row 23 from column 2 and row 25 from column 1 while an extra lets the player pick fields.
inline constexpr std::string_view kSelectionPrompt = "Bitte geben Sie das gewünschte Feld an !";
inline constexpr std::string_view kSelectionHelp =
    " <ESC> betätigen, um Auswahlmodus zu verlassen.";

}  // namespace karomatik::testing
