// What the game shows and sounds the same way in many tests: the fanfare of a win, the
// question before a move and a full board without a square.
#pragma once

#include <string_view>
#include <vector>

#include "console/tone.h"

namespace karomatik::testing {

// The four rising tones that go with the winner frame.
inline const std::vector<Tone> kFanfare = {{600, 10}, {1000, 10}, {1400, 10}, {1800, 10}};

// Row 23 from column 2 while the current player is asked whether to use his held extra.
inline constexpr std::string_view kExtraQuestion = "Möchten Sie Ihr Extra jetzt einsetzen ?";

// Every field occupied, dark and bright fields of both players in diagonal stripes, so that
// no 2x2 block is one player's square: the scores alone decide.
inline constexpr std::string_view kFullBoard =
    "12ab12ab1\n2ab12ab12\nab12ab12a\nb12ab12ab\n12ab12ab1\n2ab12ab12\nab12ab12a\n"
    "b12ab12ab\n12ab12ab1\n";

}  // namespace karomatik::testing
