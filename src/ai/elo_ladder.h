// The players of a tournament on one Elo scale, from the results of the pairs that played:
// the ratings that make the results most likely (Bradley-Terry, a draw half a win), with 95 %
// intervals from the curvature of that likelihood, one player held at 0.
#pragma once

#include <string>
#include <vector>

namespace karomatik {

// What `first` scored against `second` over `games` games: a win 1, a draw 1/2.
struct PairResult {
  std::string first;
  std::string second;
  double firstPoints = 0;
  int games = 0;
};

struct Rung {
  std::string player;
  double elo = 0;
  double low = 0;  // the 95 % interval; the anchor's is 0 to 0
  double high = 0;
};

// Every player of `pairs` on the scale where `anchor` stands at 0, the strongest first. Each
// pair counts one drawn game more than it played, so that a pair won 100 % stays finite.
// Requires: `anchor` plays in `pairs`, and every player is linked to it by the pairs.
[[nodiscard]] std::vector<Rung> eloLadder(const std::vector<PairResult>& pairs,
                                          const std::string& anchor);

// The Elo difference that an expected share `share` (0 to 1, not 0 or 1) stands for.
[[nodiscard]] double eloOfShare(double share);

}  // namespace karomatik
