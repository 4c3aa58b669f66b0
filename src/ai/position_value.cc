/*
 * Estimates the current player's chance to win by turning the position into a fixed row of
 * numbers, weighting and summing them, and squeezing the sum into 0 to 1. Features and weights are
 * matched by index alone, so adding, removing or moving a feature in featuresOf also needs the
 * feature count changed where it differs and the weights tuned again.
 */
#include "ai/position_value.h"

#include <algorithm>
#include <cmath>

#include "ai/one_move_value.h"
#include "ai/playout.h"
#include "ai/position_value_weights.h"
#include "rules/squares.h"
#include "rules/turn.h"

namespace karomatik {
namespace {

// The extras that can be held, in the order of their features.
constexpr std::array<Extra, 7> kHeldExtras{
    Extra::darkenOneField,   Extra::darkenTwoFields,    Extra::takeOpponentField, Extra::twoMoves,
    Extra::takeRandomFields, Extra::invertRandomFields, Extra::darkenSquare};

double flag(bool value) {
  return value ? 1.0 : 0.0;
}

}  // namespace

PositionFeatures featuresOf(const Position& position) {
  const Board& board = position.board;
  const int mover = position.currentPlayer;
  const int opponent = opponentOf(mover);
  const int toGo = position.targetScore - position.scores[mover];
  const int theirToGo = position.targetScore - position.scores[opponent];
  const int threats = countFields(fieldsCompletingSquare(board, mover));
  const int theirThreats = countFields(fieldsCompletingSquare(board, opponent));
  const double empty = double(countFields(board.fieldsHolding(kEmpty))) / 81.0;
  const int scoreLead = position.scores[mover] - position.scores[opponent];
  PositionFeatures f{};
  std::size_t i = 0;
  f[i++] = 1;
  f[i++] = scoreLead;
  f[i++] = toGo;
  f[i++] = theirToGo;
  f[i++] = flag(toGo == 1);
  f[i++] = flag(theirToGo == 1);
  f[i++] = std::min(threats, 3);
  f[i++] = flag(threats > 0);
  f[i++] = flag(threats > 0 && toGo == 1);
  f[i++] = flag(threats > 0 && toGo == 2);
  f[i++] = std::min(theirThreats, 3);
  f[i++] = flag(theirThreats >= 2);
  f[i++] = flag(theirThreats > 0 && theirToGo == 1);
  // These flags overlap and their weights add up: two threats with one point to go set this one
  // and the two before it, together -0.415994 - 0.092064 - 0.937983 = -1.446041.
  f[i++] = flag(theirThreats >= 2 && theirToGo == 1);
  f[i++] = flag(fieldsMakingFork(board, mover) != 0);
  f[i++] = flag(fieldsMakingFork(board, opponent) != 0);
  f[i++] = countFields(fieldsMakingThreat(board, mover)) / 10.0;
  f[i++] = countFields(fieldsMakingThreat(board, opponent)) / 10.0;
  f[i++] = (countFields(board.darkFields(mover)) - countFields(board.darkFields(opponent))) / 10.0;
  f[i++] = (countFields(board.fieldsHolding(brightField(mover))) -
            countFields(board.fieldsHolding(brightField(opponent)))) /
           10.0;
  f[i++] = empty;
  f[i++] = scoreLead * empty;
  // Each player takes seven slots, written even when he holds nothing, so later indexes stay
  // fixed. The mover's start at index 22, which puts his twoMoves at 25.
  for (const int player : {mover, opponent}) {
    for (const Extra extra : kHeldExtras) f[i++] = flag(position.heldExtra[player] == extra);
  }
  f[i++] = flag(position.activeExtra[mover] != Extra::none);
  f[i++] = flag(position.activeExtra[opponent] != Extra::none);
  return f;
}

double winningChance(const PositionFeatures& features, const PositionFeatures& weights) {
  double sum = 0;
  for (std::size_t i = 0; i < features.size(); ++i) sum += features[i] * weights[i];
  // A sum of 0 gives 0.5, 2 about 0.88 and -2 about 0.12.
  return 1.0 / (1.0 + std::exp(-sum));
}

double winningChance(const Position& position) {
  return winningChance(featuresOf(position), kPositionValueWeights);
}

}  // namespace karomatik
