#include "rules/award.h"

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

}  // namespace

// Read off the bands once: a draw is then one load instead of a walk through the bands whose
// end no branch predictor can guess.
constexpr std::array<Extra, 100> detail::kExtraOfDraw = [] {
  std::array<Extra, 100> extras{};
  int draw = 1;
  for (const DrawBand& band : kDrawBands) {
    for (; draw <= band.lastDraw; ++draw) extras[static_cast<std::size_t>(draw - 1)] = band.extra;
  }
  return extras;
}();

}  // namespace karomatik
