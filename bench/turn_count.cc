// A fixed number of the rules' random games or of the computer's playouts, for counting their
// instructions (valgrind --tool=callgrind), which a loaded machine does not scatter as it does
// the times of rules_bench. Prints a checksum of the results, so that two builds can be shown
// to play the same games.
//
//   turn_count games TARGET COUNT   random games as BM_RandomGames/TARGET plays them
//   turn_count playouts COUNT       playouts from an empty board, target 10, each with the
//                                   computer's own generator seeded by its number
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ai/playout.h"
#include "ai/playout_random.h"
#include "rules/position.h"
#include "rules/random.h"
#include "support/random_game.h"

namespace karomatik::bench {
namespace {

// Mixes `value` into `sum` so that a different order of the same values shows.
void mix(std::uint64_t& sum, std::uint64_t value) {
  sum = (sum ^ value) * 0x100000001b3U;
}

int playGames(int target, long count) {
  PortableRandom policy(1);
  PortableRandom chance(2);
  Position position;
  position.targetScore = target;
  std::uint64_t sum = 0xcbf29ce484222325U;
  long claims = 0;
  for (long i = 0; i < count; ++i) {
    const testing::RandomGameStats stats = testing::playRandomGame(position, policy, chance);
    claims += stats.claims;
    mix(sum, static_cast<std::uint64_t>(stats.claims));
    mix(sum, static_cast<std::uint64_t>(stats.actions));
    mix(sum, static_cast<std::uint64_t>(stats.winner));
    mix(sum, static_cast<std::uint64_t>(position.scores[1] * 16 + position.scores[2]));
  }
  std::printf("%ld games to target %d, %ld claims, checksum %016llx\n", count, target, claims,
              static_cast<unsigned long long>(sum));
  return 0;
}

int playPlayouts(long count) {
  Position position;
  position.targetScore = 10;
  startGame(position);
  std::uint64_t sum = 0xcbf29ce484222325U;
  long wins = 0;
  for (long i = 0; i < count; ++i) {
    PlayoutRandom random(static_cast<std::uint64_t>(i));  // as the search seeds them
    const int winner = playOut(position, random);
    wins += winner == kFirstPlayer ? 1 : 0;
    mix(sum, static_cast<std::uint64_t>(winner));
  }
  std::printf("%ld playouts, %ld won by player 1, checksum %016llx\n", count, wins,
              static_cast<unsigned long long>(sum));
  return 0;
}

}  // namespace
}  // namespace karomatik::bench

int main(int argc, char** argv) {
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "games" && argc == 4) {
    return karomatik::bench::playGames(std::atoi(argv[2]), std::atol(argv[3]));
  }
  if (what == "playouts" && argc == 3) return karomatik::bench::playPlayouts(std::atol(argv[2]));
  std::fprintf(stderr, "usage: turn_count games TARGET COUNT | turn_count playouts COUNT\n");
  return 2;
}
