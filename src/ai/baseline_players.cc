/*
 * Both players choose from the position they are handed and the draws of their own seeded
 * generator, and they remember nothing else between calls.
 */
#include "ai/baseline_players.h"

#include "ai/playout.h"

namespace karomatik {

Field RandomPlayer::chooseClaim(const Position& position) {
  return anyFieldOf(position.board.fieldsHolding(kEmpty), random_);
}

bool RandomPlayer::wantsExtra(const Position& /*position*/) {
  // An even chance whatever the position, so an extra may be used where it changes nothing.
  return drawNumber(random_, 2) == 1;
}

std::optional<Field> RandomPlayer::choosePick(const Position& position) {
  return anyPick(position, random_);
}

std::optional<Field> RandomPlayer::chooseBlock(const Position& position) {
  return anyBlock(position, random_);
}

Field GreedyBaseline::chooseClaim(const Position& position) {
  return quickClaim(position.board, position.currentPlayer, random_);
}

std::optional<Field> GreedyBaseline::choosePick(const Position& position) {
  return anyPick(position, random_);
}

std::optional<Field> GreedyBaseline::chooseBlock(const Position& position) {
  return anyBlock(position, random_);
}

}  // namespace karomatik
