#include "scoring/extras_award.h"

#include <array>
#include <cassert>

#include "console/random_draw.h"

namespace karomatik {
namespace {

constexpr int kNoChange = 0;

struct DrawBand {
  int lastDraw;  // the band covers the draws from the previous band's end + 1 to here
  int extra;     // kNoChange: the held extra stays as it is
};

// Half of all draws give an extra; extra 7 is never drawn and extra 8 only on a 57.
constexpr std::array<DrawBand, 9> kDrawBands = {{
    {20, 1},
    {30, 2},
    {38, 3},
    {44, 4},
    {47, 5},
    {49, 6},
    {56, kNoChange},
    {57, 8},
    {100, kNoChange},
}};

constexpr int kFavouredExtras = 6;

}  // namespace

int extraForDraw(int draw) {
  assert(draw >= 1 && draw <= 100);
  for (const DrawBand& band : kDrawBands) {
    if (draw <= band.lastDraw) return band.extra;
  }
  return kNoChange;
}

void awardExtra(Game& game) {
  GameState& state = game.state;
  const int player = state.currentPlayer;
  const int extra = extraForDraw(drawNumber(game.console, 100));
  if (extra != kNoChange) state.heldExtra[player] = extra;
  if (state.playerNames[player] == kFavouredName) {
    state.heldExtra[player] = drawNumber(game.console, kFavouredExtras);
  }
}

}  // namespace karomatik
