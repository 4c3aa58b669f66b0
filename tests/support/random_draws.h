// Scripted random values on the scripted console that make floor(random() * n) + 1 give
// chosen numbers, away from the rounding edges (valueForDraw in scripted_random.h).
#pragma once

#include <initializer_list>

#include "rules/board.h"
#include "support/fake_console.h"
#include "support/scripted_random.h"

namespace karomatik::testing {

// Scripts the draws of random fields, each drawn column first, then row.
inline void scriptFieldDraws(FakeConsole& console, std::initializer_list<Field> fields) {
  for (const Field field : fields) {
    console.scriptRandom(
        {valueForDraw(field.col, kBoardSize), valueForDraw(field.row, kBoardSize)});
  }
}

// Scripts `awards` draws that give no extra, for games that are to run without extras (as
// long as no player has the favoured name, each award draws once).
inline void scriptNoExtras(FakeConsole& console, int awards) {
  for (int i = 0; i < awards; ++i) console.scriptRandom({valueForDraw(100, 100)});
}

}  // namespace karomatik::testing
