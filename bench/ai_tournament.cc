// Seeded games between two players on the rules alone (the computer's levels 1 to 4, the
// random player, the greedy baseline), seats alternating, extras on: wins, draws and losses
// with 95 % Wilson intervals, each computer's think time per decision and moves per second.
// Think time is the CPU time of the game's own thread (CLOCK_THREAD_CPUTIME_ID), so games
// played on several threads at once each count one core's work.
// Usage: ai_tournament [--pair A:B] [--games N] [--targets 3,5,10] [--seed S] [--threads T]
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ai/match.h"
#include "bench_stats.h"

namespace {

using namespace karomatik;

// The clock counts the calling thread's CPU time alone, so a difference means something only when
// both readings come from the same thread, as they do in timed().
double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A contender whose every decision is timed into `thinkTimes` (milliseconds).
struct TimedSeat {
  ContenderSeat seat;
  // This refers to a list in the worker's ThreadTally, which must outlive the seat. The list keeps
  // growing over all games that worker plays.
  std::vector<double>& thinkTimes;
  // The deduced return type lets one timer serve decisions that return a field, a bool or an
  // optional field.
  template <typename Decide>
  auto timed(Decide&& decide) {
    const double start = threadSeconds();
    auto choice = decide();
    // The second clock reading is taken before push_back runs, so growing the list never counts as
    // think time.
    thinkTimes.push_back((threadSeconds() - start) * 1000);
    return choice;
  }
  Field chooseClaim(const Position& p) {
    return timed([&] { return seat.chooseClaim(p); });
  }
  bool wantsExtra(const Position& p) {
    return timed([&] { return seat.wantsExtra(p); });
  }
  std::optional<Field> choosePick(const Position& p) {
    return timed([&] { return seat.choosePick(p); });
  }
  std::optional<Field> chooseBlock(const Position& p) {
    return timed([&] { return seat.chooseBlock(p); });
  }
};

struct Options {
  std::string first = "4";
  std::string second = "greedy";
  int games = 120;
  std::vector<int> targets{3, 5, 10};
  std::uint32_t seed = 1;
  int threads = 1;
};

// A game's result for the first-named player: 1 won, 0 draw, -1 lost.
struct GameResult {
  // Kept with the result so that printRow can pick out the games of one target.
  int target = 0;
  int forFirst = 0;
  int turns = 0;
};

// One worker writes to one tally, so the decision times need no lock. main merges the tallies once
// the workers have joined.
struct ThreadTally {
  std::vector<double> firstTimes;
  std::vector<double> secondTimes;
};

// The seeds depend on the run's seed and the game's number, not on the thread, so it makes no
// difference to them which worker takes the game.
GameResult playOne(const Options& options, int game, ThreadTally& tally) {
  const GameSeeds seeds = seedsOfGame(options.seed, game);
  // Targets are dealt out in turn: with 3,5,10, games 0, 1 and 2 get 3, 5 and 10, and game 3 gets
  // 3 again.
  const int target = options.targets[std::size_t(game) % options.targets.size()];
  // Both optionals are dereferenced unchecked below. That relies on parse having refused names for
  // which makeContender gives nothing.
  std::optional<Contender> first = makeContender(options.first, seeds.first);
  std::optional<Contender> second = makeContender(options.second, seeds.second);
  TimedSeat firstSeat{{*first}, tally.firstTimes};
  TimedSeat secondSeat{{*second}, tally.secondTimes};
  PortableRandom chance(seeds.chance);
  // The seats change every game and every round of targets, so each target sees both.
  const bool firstBegins = (game + game / int(options.targets.size())) % 2 == 0;
  GameResult result{target, 0, 0};
  const int winner = firstBegins ? playGame(firstSeat, secondSeat, target, chance, &result.turns)
                                 : playGame(secondSeat, firstSeat, target, chance, &result.turns);
  // The winner is a seat number, so it must be translated to the named player: if the first-named
  // sits second, winner 2 becomes 1 and winner 1 becomes -1.
  const int firstPlayer = firstBegins ? 1 : 2;
  result.forFirst = winner == 0 ? 0 : winner == firstPlayer ? 1 : -1;
  return result;
}

// The 95 % Wilson interval of `successes` out of `trials`, in per cent.
std::pair<double, double> wilson(int successes, int trials) {
  // A target has no games when fewer games than targets are played, and the divisions below need n
  // above zero.
  if (trials == 0) return {0, 0};
  constexpr double z = 1.959964;
  const double n = trials;
  const double p = successes / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  // The interval keeps a width even at the extremes: 10 wins out of 10 give about 72.2 to 100,
  // where p * (1 - p) alone would give no width at all.
  const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
  return {100 * (centre - half), 100 * (centre + half)};
}

// A target of 0 selects all games. Draws count in the total but not as successes, so they lower
// both the win share and the interval.
void printRow(const char* label, const std::vector<GameResult>& results, int target) {
  int won = 0, drawn = 0, lost = 0;
  for (const GameResult& r : results) {
    if (target != 0 && r.target != target) continue;
    (r.forFirst > 0 ? won : r.forFirst == 0 ? drawn : lost) += 1;
  }
  const int games = won + drawn + lost;
  const auto [low, high] = wilson(won, games);
  std::printf("| %s | %d | %d | %d | %d | %.1f %% | %.1f-%.1f %% |\n", label, games, won, drawn,
              lost, games > 0 ? 100.0 * won / games : 0.0, low, high);
}

void printThinkTimes(const std::string& name, const std::vector<double>& times) {
  // The baselines' decisions are timed like the others but get no row.
  if (name == "random" || name == "greedy") return;
  const bench::Summary s = bench::summarize(times);
  std::printf("| level %s | %zu | %.2f | %.2f | %.2f |\n", name.c_str(), s.count, s.median, s.p99,
              s.worst);
}

bool parse(int argc, char** argv, Options& options) {
  // Arguments are read in pairs. A last flag without a value is not reached here, but it leaves
  // argc even, which the final check refuses.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--pair") {
      const std::size_t colon = value.find(':');
      if (colon == std::string::npos) return false;
      options.first = value.substr(0, colon);
      options.second = value.substr(colon + 1);
    } else if (flag == "--games") {
      options.games = std::atoi(value.c_str());
    } else if (flag == "--seed") {
      options.seed = std::uint32_t(std::strtoul(value.c_str(), nullptr, 10));
    } else if (flag == "--threads") {
      options.threads = std::atoi(value.c_str());
    } else if (flag == "--targets") {
      // A given list replaces the default targets instead of adding to them.
      options.targets.clear();
      for (std::size_t at = 0; at < value.size();) {
        // The last number has no comma after it, so npos is cut down to the length. For "3,10" the
        // items start at 0 and 2, and the next start, 5, ends the loop.
        const std::size_t comma = std::min(value.find(',', at), value.size());
        options.targets.push_back(std::atoi(value.substr(at, comma - at).c_str()));
        at = comma + 1;
      }
    } else {
      return false;
    }
  }
  // playOne takes a remainder by the number of targets, so the list must not be empty. The lower
  // bound also keeps 0 free for printRow's "all".
  const bool targetsValid =
      !options.targets.empty() &&
      std::ranges::all_of(options.targets, [](int t) { return t >= 1 && t <= 10; });
  // Text that is no number becomes 0 in atoi and is refused here for games and threads. The
  // contenders made with seed 0 only test the names and are dropped.
  return argc % 2 == 1 && options.games > 0 && options.threads > 0 && targetsValid &&
         makeContender(options.first, 0).has_value() &&
         makeContender(options.second, 0).has_value();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: ai_tournament [--pair A:B] [--games N] [--targets 3,5,10] [--seed S] "
                 "[--threads T]\n  players: 1 2 3 4 random greedy\n");
    return 2;
  }
  // Sized before the workers start, so each game has its own slot and writing a result neither
  // moves the vector nor needs a lock.
  std::vector<GameResult> results(std::size_t(options.games));
  std::vector<ThreadTally> tallies(std::size_t(options.threads));
  std::atomic<int> nextGame = 0;
  const auto start = std::chrono::steady_clock::now();
  {
    // The jthreads join when this block ends. Only after that are the results and tallies complete
    // and the wall time right to read.
    std::vector<std::jthread> workers;
    for (ThreadTally& tally : tallies) {
      workers.emplace_back([&] {
        // The atomic increment hands out each number once. Every worker takes one number too many
        // before it stops, so 120 games on 4 threads leave the counter at 124.
        for (int game = nextGame++; game < options.games; game = nextGame++) {
          results[std::size_t(game)] = playOne(options, game, tally);
        }
      });
    }
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::vector<double> firstTimes, secondTimes;
  // The order of the merged times varies with the threads' scheduling, which does not matter
  // because summarize sorts them.
  for (const ThreadTally& tally : tallies) {
    firstTimes.insert(firstTimes.end(), tally.firstTimes.begin(), tally.firstTimes.end());
    secondTimes.insert(secondTimes.end(), tally.secondTimes.begin(), tally.secondTimes.end());
  }
  long turns = 0;
  for (const GameResult& r : results) turns += r.turns;

  std::printf("%s against %s, seed %u, %d games, %d thread(s)\n\n", options.first.c_str(),
              options.second.c_str(), options.seed, options.games, options.threads);
  std::printf("| target | games | %s won | drawn | %s won | wins | 95 %% interval |\n",
              options.first.c_str(), options.second.c_str());
  std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
  for (const int target : options.targets) {
    const std::string label = std::to_string(target);
    printRow(label.c_str(), results, target);
  }
  // With a single target this row would only repeat the one above.
  if (options.targets.size() > 1) printRow("all", results, 0);
  std::printf(
      "\n| player | decisions | median ms | p99 ms | worst ms |\n|---|---:|---:|---:|---:|\n");
  printThinkTimes(options.first, firstTimes);
  printThinkTimes(options.second, secondTimes);
  std::printf("\n%ld turns in %.1f s: %.0f moves per second (wall clock, all threads)\n", turns,
              wall, double(turns) / wall);
}
