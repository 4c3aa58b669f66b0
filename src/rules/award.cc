#include "rules/award.h"

#include <array>
#include <cassert>

namespace karomatik {
namespace {

struct DrawBand {
  int lastDraw;  // the band covers the draws from the previous band's end + 1 to here
  Extra extra;   // none: the held extra stays as it is
};

// Half of all draws give an extra; extra 7 is never drawn and extra 8 only on a 57.
constexpr std::array<DrawBand, 9> kDrawBands = {{
    {20, Extra::darkenOneField},
    {30, Extra::darkenTwoFields},
    {38, Extra::takeOpponentField},
    {44, Extra::twoMoves},
    {47, Extra::takeRandomFields},
    {49, Extra::invertRandomFields},
    {56, Extra::none},
    {57, Extra::darkenSquare},
    {100, Extra::none},
}};

constexpr int kFavouredExtras = 6;

}  // namespace

Extra extraForDraw(int draw) {
  assert(draw >= 1 && draw <= 100);
  for (const DrawBand& band : kDrawBands) {
    if (draw <= band.lastDraw) return band.extra;
  }
  return Extra::none;
}

void awardExtra(Position& position, bool favoured, Random& random, EventLog* log) {
  const int player = position.currentPlayer;
  Extra award = extraForDraw(drawNumber(random, 100));
  if (favoured) award = extraOfNumber(drawNumber(random, kFavouredExtras));
  if (award == Extra::none) return;
  position.heldExtra[player] = award;
  record(log, {EventKind::extraAwarded, player, {}, extraNumber(award)});
}

}  // namespace karomatik
