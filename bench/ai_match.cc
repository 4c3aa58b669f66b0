// The computer's levels against each other on the rules alone: for each pair, the share of
// games the higher level wins (a draw counts half), each level as player 1 in half the games,
// and the think time per claim. Usage: ai_match [GAMES] [TARGET]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "ai/computer_player.h"
#include "ai/match.h"

namespace {

using namespace karomatik;
using Clock = std::chrono::steady_clock;

struct PairResult {
  double share = 0;
  double seconds = 0;
};

PairResult playPair(int level, int against, int games, int target) {
  const auto start = Clock::now();
  const double share = shareWon(level, against, games, target);
  return {share, std::chrono::duration<double>(Clock::now() - start).count()};
}

}  // namespace

int main(int argc, char** argv) {
  const int games = argc > 1 ? std::atoi(argv[1]) : 40;
  const int target = argc > 2 ? std::atoi(argv[2]) : 10;
  std::printf("| higher level | lower level | games | share won by the higher | seconds |\n");
  std::printf("|---:|---:|---:|---:|---:|\n");
  for (const auto& [level, against] : {std::pair{2, 1}, {3, 2}, {4, 3}, {4, 2}}) {
    const PairResult result = playPair(level, against, games, target);
    std::printf("| %d | %d | %d | %.2f | %.1f |\n", level, against, games, result.share,
                result.seconds);
    std::fflush(stdout);
  }
}
