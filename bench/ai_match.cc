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
  double won = 0;
  const auto start = Clock::now();
  for (int game = 0; game < games; ++game) {
    const auto seed = static_cast<std::uint32_t>(game);
    ComputerPlayer strong(level, seed * 2 + 1);
    ComputerPlayer weak(against, seed * 2 + 2);
    PortableRandom chance(seed + 1000);
    const bool strongFirst = game % 2 == 0;
    const int winner = strongFirst ? playComputerGame(strong, weak, target, chance)
                                   : playComputerGame(weak, strong, target, chance);
    const int strongPlayer = strongFirst ? 1 : 2;
    won += winner == strongPlayer ? 1.0 : winner == 0 ? 0.5 : 0.0;
  }
  return {won / games, std::chrono::duration<double>(Clock::now() - start).count()};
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
