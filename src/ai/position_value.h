// How a position stands for the player about to begin his turn, as a person sees it: the
// scores against the target, the squares one claim away and the forks of both, the fields
// that threaten squares, the extras held and active; and the chance that he wins from it,
// a logistic model whose weights were tuned by self-play (bench/tune_position_value.cc).
#pragma once

#include <array>

#include "rules/position.h"

namespace karomatik {

inline constexpr int kPositionFeatureCount = 38;
using PositionFeatures = std::array<double, kPositionFeatureCount>;

// The features of `position` for its current player (the mover) against his opponent; the
// first is 1, the weight of an even game. Requires: a game not decided.
[[nodiscard]] PositionFeatures featuresOf(const Position& position);

// The chance from 0 to 1 that the current player of `position` wins it, a draw counted half,
// by `weights` (the committed ones unless given). Requires: a game not decided.
[[nodiscard]] double winningChance(const Position& position);
[[nodiscard]] double winningChance(const PositionFeatures& features,
                                   const PositionFeatures& weights);

}  // namespace karomatik
