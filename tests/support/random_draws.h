// Scripted random values that make floor(random() * n) + 1 give chosen numbers, away from
// the rounding edges.
#pragma once

#include <initializer_list>

#include "board/board.h"
#include "support/fake_console.h"

namespace karomatik::testing {

// The random value that draws `number` out of 1 to `n`.
[[nodiscard]] constexpr double valueForDraw(int number, int n) {
  return (number - 0.5) / n;
}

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
