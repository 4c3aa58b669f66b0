// The position value's weights (ai/position_value.h), written by
// `build/tune_position_value --games 100000 --seed 1` (bench/tune_position_value.cc).
#pragma once

#include "ai/position_value.h"

namespace karomatik {

// One weight a line, in the order of featuresOf; as the tuner wrote them.
// clang-format off
inline constexpr PositionFeatures kPositionValueWeights{
    0.140268,
    0.485267,
    -0.243331,
    0.241936,
    0.732846,
    -0.661827,
    0.220303,
    0.266004,
    3.921386,
    0.703947,
    -0.122621,
    -0.415994,
    -0.092064,
    -0.937983,
    0.100198,
    -0.066155,
    0.490552,
    -0.363564,
    1.018868,
    0.428379,
    -0.180695,
    -0.416962,
    0.078078,
    0.142195,
    0.588678,
    0.419404,
    1.295678,
    0.225306,
    0.178048,
    0.000000,
    0.000000,
    0.000000,
    0.000000,
    0.000000,
    0.000000,
    0.000000,
    0.028424,
    -0.019556,
};
// clang-format on

}  // namespace karomatik
