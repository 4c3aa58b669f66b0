#include "game/turn_extras.h"

#include <array>

#include "extras/picked_fields.h"
#include "extras/random_fields.h"
#include "extras/square_darkening.h"
#include "scoring/extras_award.h"
#include "scoring/extras_panel.h"

namespace karomatik {
namespace {

constexpr int kTwoMoves = 4;

struct ExtraEffect {
  int extra;
  void (*run)(Game&);
};

// The extras that act before the move, in the order they are tested. Extra 4 acts after the
// move; extra 7 is never awarded and has no effect.
constexpr std::array<ExtraEffect, 6> kEffectsBeforeMove = {{
    {1, [](Game& game) { darkenBrightFields(game, 1); }},
    {2, [](Game& game) { darkenBrightFields(game, 2); }},
    {3, recolourOpponentField},
    {5, recolourRandomFields},
    {6, invertRandomFields},
    {8, darkenBrightSquare},
}};

}  // namespace

void extrasBeforeMove(Game& game) {
  showExtras(game);
  offerExtra(game);
  const GameState& state = game.state;
  // Each test reads the active extra afresh; every effect leaves it at 0 or at its own number,
  // so at most one effect runs in a turn.
  for (const ExtraEffect& effect : kEffectsBeforeMove) {
    if (state.activeExtra[state.currentPlayer] == effect.extra) effect.run(game);
  }
  showExtras(game);
}

void extrasAfterMove(Game& game) {
  GameState& state = game.state;
  // Switching here makes the change of player that follows give the turn back to the mover.
  if (state.activeExtra[state.currentPlayer] == kTwoMoves) {
    state.activeExtra[state.currentPlayer] = 0;
    state.currentPlayer = opponentOf(state.currentPlayer);
  }
}

void extrasAfterPlayerChange(Game& game) {
  awardExtra(game);
}

}  // namespace karomatik
