// Seeded games between pairs of players on the rules alone (the computer's levels 1 to 4 and
// the baseline players, ai/match.h), seats alternating, extras on: wins, draws
// and losses with 95 % Wilson intervals, each computer's think time per decision, moves per
// second, and every player of the pairs on one Elo scale with 95 % intervals.
// Think time is the CPU time of the game's own thread (CLOCK_THREAD_CPUTIME_ID), so games
// played on several threads at once each count one core's work.
// Usage: ai_tournament [--pair A:B[:N]]... [--games N] [--targets 3,5,10] [--seed S] [--threads T]
//        [--budget F] (level 4's budgets times F)
// A player's name may end in *F, which multiplies its budget by F beside --budget ("4flat*4").
#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ai/elo_ladder.h"
#include "ai/match.h"
#include "bench_stats.h"

namespace {

using namespace karomatik;

// Seconds of CPU time used so far by the calling thread. Only the difference between two calls on
// the same thread means anything, so both readings around a decision must be taken where the
// decision runs.
double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A contender whose every decision is timed into `thinkTimes` (milliseconds).
struct TimedSeat {
  ContenderSeat seat;
  // Refers to a list in the worker's own tally, which outlives the seat, so the times of
  // successive games add up in one place.
  std::vector<double>& thinkTimes;
  // Runs one decision between two clock readings and hands its result on unchanged. Claims,
  // extras, picks and blocks all pass through here, so the table's "decisions" mixes the four
  // kinds and a quick yes or no weighs as much as a long search.
  template <typename Decide>
  auto timed(Decide&& decide) {
    const double start = threadSeconds();
    auto choice = decide();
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

// Both names keep their `*F` ending here; it is split off only when a player is built, so "4" and
// "4*2" stay two different players in the tables and on the Elo scale.
struct Pair {
  std::string first;
  std::string second;
  int games = 0;  // 0: --games
};

struct Options {
  std::vector<Pair> pairs;
  int games = 120;
  std::vector<int> targets{3, 5, 10};
  std::uint32_t seed = 1;
  int threads = 1;
  double budget = 1;  // level 4's budgets scaled
};

// A game's result for the first-named player: 1 won, 0 draw, -1 lost.
struct GameResult {
  int target = 0;
  int forFirst = 0;
  int turns = 0;
};

// One worker's think times. Each worker has its own tally, so appending needs no lock; the tallies
// are merged after the threads have ended.
struct ThreadTally {
  std::vector<double> firstTimes;
  std::vector<double> secondTimes;
};

// A player's name without its budget's factor, and that factor (1 without a `*`).
struct NamedPlayer {
  std::string contender;
  double factor = 1;
};
// "4flat*4" gives {"4flat", 4}. An ending that is no number gives the factor 0, which parse()
// rejects.
NamedPlayer splitName(const std::string& name) {
  const std::size_t star = name.find('*');
  if (star == std::string::npos) return {name, 1};
  return {name.substr(0, star), std::atof(name.c_str() + star + 1)};
}

// Plays game number `game` of the pair. Seeds, target and beginner follow from that number and the
// options, not from the thread that happens to take the game.
GameResult playOne(const Options& options, const Pair& pair, int game, ThreadTally& tally) {
  const GameSeeds seeds = seedsOfGame(options.seed, game);
  // The targets take turns: with 3,5,10, game 4 has index 4 % 3 = 1 and is played to 5.
  const int target = options.targets[std::size_t(game) % options.targets.size()];
  const NamedPlayer firstName = splitName(pair.first), secondName = splitName(pair.second);
  std::optional<Contender> first = makeContender(firstName.contender, seeds.first);
  std::optional<Contender> second = makeContender(secondName.contender, seeds.second);
  for (auto [player, factor] :
       {std::pair{&*first, firstName.factor}, {&*second, secondName.factor}}) {
    // Only a ComputerPlayer has a budget to scale; for other contenders the factor has no effect.
    // The factors multiply: --budget 2 with "4*3" gives 6.
    if (auto* computer = std::get_if<ComputerPlayer>(player)) {
      computer->scaleBudget(options.budget * factor);
    }
  }
  TimedSeat firstSeat{{*first}, tally.firstTimes};
  TimedSeat secondSeat{{*second}, tally.secondTimes};
  PortableRandom chance(seeds.chance);
  // The target cycles with the game number too, so the number of targets matters here: with two
  // targets, a plain even/odd swap would give each target the same beginner every time.
  const bool firstBegins = firstNamedBegins(game, int(options.targets.size()));
  GameResult result{target, 0, 0};
  const int winner = firstBegins ? playGame(firstSeat, secondSeat, target, chance, &result.turns)
                                 : playGame(secondSeat, firstSeat, target, chance, &result.turns);
  // The winner comes back as a seat, so it has to be translated into the first-named player's view
  // before games with different beginners can be added up.
  const int firstPlayer = firstBegins ? kFirstPlayer : kSecondPlayer;
  result.forFirst = winner == kNoPlayer ? 0 : winner == firstPlayer ? 1 : -1;
  return result;
}

// The 95 % Wilson interval of `successes` out of `trials`, in per cent.
std::pair<double, double> wilson(int successes, int trials) {
  if (trials == 0) return {0, 0};
  constexpr double z = 1.959964;
  const double n = trials;
  const double p = successes / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  // 60 wins of 120 give a centre of 0.5 and a half width of about 0.088, so 41.2 to 58.8 %. The z
  // terms keep the width above zero even without a win: 0 of 10 gives 0 to 27.8 %.
  const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
  return {100 * (centre - half), 100 * (centre + half)};
}

// Target 0 means all games; parse() admits only 1 to 10, so it can't clash with a real one. Draws
// count as games but not as wins: 50 won, 20 drawn and 50 lost show 41.7 %.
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
  if (name == "random" || name == "greedy") return;
  const bench::Summary s = bench::summarize(times);
  // A one-character name is taken for a level's number; "4*2" is printed without the word "level".
  const bool level = name.size() == 1;
  std::printf("| %s%s | %zu | %.2f | %.2f | %.2f |\n", level ? "level " : "", name.c_str(), s.count,
              s.median, s.p99, s.worst);
}

// Reads flags and values in twos, then checks the whole set. Text where a number belongs becomes
// 0, which the checks on games, threads, targets and factors turn down.
bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--pair") {
      const std::size_t colon = value.find(':');
      if (colon == std::string::npos) return false;
      const std::string rest = value.substr(colon + 1);
      const std::size_t count = rest.find(':');
      // "4:greedy:200" gives "4", "greedy" and 200. Without a second colon `count` is npos, so
      // substr takes all of `rest` and the games stay 0, which means --games.
      options.pairs.push_back(
          {value.substr(0, colon), rest.substr(0, count),
           count == std::string::npos ? 0 : std::atoi(rest.c_str() + count + 1)});
    } else if (flag == "--games") {
      options.games = std::atoi(value.c_str());
    } else if (flag == "--seed") {
      options.seed = std::uint32_t(std::strtoul(value.c_str(), nullptr, 10));
    } else if (flag == "--budget") {
      options.budget = std::atof(value.c_str());
    } else if (flag == "--threads") {
      options.threads = std::atoi(value.c_str());
    } else if (flag == "--targets") {
      options.targets.clear();
      for (std::size_t at = 0; at < value.size();) {
        // The last number has no comma after it; min() turns npos into the end of the text, and
        // the next `at` then ends the loop.
        const std::size_t comma = std::min(value.find(',', at), value.size());
        options.targets.push_back(std::atoi(value.substr(at, comma - at).c_str()));
        at = comma + 1;
      }
    } else {
      return false;
    }
  }
  const bool targetsValid =
      !options.targets.empty() &&
      std::ranges::all_of(options.targets, [](int t) { return t >= 1 && t <= 10; });
  // Filled in only after the loop, so that a --pair replaces the default instead of joining it.
  // From here on there is at least one pair, which anchorOf() needs.
  if (options.pairs.empty()) options.pairs.push_back({"4", "greedy"});
  const bool namesValid = std::ranges::all_of(options.pairs, [](const Pair& pair) {
    return std::ranges::all_of(std::array{pair.first, pair.second}, [](const std::string& name) {
      const NamedPlayer named = splitName(name);
      // Builds each player once for trial and drops it; playOne() relies on this when it
      // dereferences the contenders unchecked.
      return named.factor > 0 && makeContender(named.contender, 0).has_value();
    });
  });
  // The program's name plus whole flag-value twos make argc odd; an even argc means a flag was
  // left without its value.
  return argc % 2 == 1 && options.games > 0 && options.threads > 0 && targetsValid && namesValid;
}

// The pair's games, played on the options' threads; prints its tables.
PairResult playPair(Options options, const Pair& pair) {
  // `options` is this call's own copy, so a pair's own count doesn't carry over to the next pair.
  if (pair.games > 0) options.games = pair.games;
  // Sized before the threads start: each game writes its own element and the vector never grows,
  // so no lock is needed.
  std::vector<GameResult> results(std::size_t(options.games));
  std::vector<ThreadTally> tallies(std::size_t(options.threads));
  std::atomic<int> nextGame = 0;
  const auto start = std::chrono::steady_clock::now();
  {
    // The jthreads join at the end of this block. The wall time, results and tallies may be read
    // only after that.
    std::vector<std::jthread> workers;
    for (ThreadTally& tally : tallies) {
      workers.emplace_back([&] {
        // The atomic counter gives out each game number once, so a thread with short games simply
        // takes more of them.
        for (int game = nextGame++; game < options.games; game = nextGame++) {
          results[std::size_t(game)] = playOne(options, pair, game, tally);
        }
      });
    }
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::vector<double> firstTimes, secondTimes;
  for (const ThreadTally& tally : tallies) {
    firstTimes.insert(firstTimes.end(), tally.firstTimes.begin(), tally.firstTimes.end());
    secondTimes.insert(secondTimes.end(), tally.secondTimes.begin(), tally.secondTimes.end());
  }
  long turns = 0;
  double points = 0;
  for (const GameResult& r : results) {
    turns += r.turns;
    // Points for the Elo scale count a draw as half, unlike the win percentage in the tables.
    points += r.forFirst > 0 ? 1 : r.forFirst == 0 ? 0.5 : 0;
  }

  std::printf("%s against %s, seed %u, %d games, %d thread(s), budget %g\n\n", pair.first.c_str(),
              pair.second.c_str(), options.seed, options.games, options.threads, options.budget);
  std::printf("| target | games | %s won | drawn | %s won | wins | 95 %% interval |\n",
              pair.first.c_str(), pair.second.c_str());
  std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
  for (const int target : options.targets) {
    const std::string label = std::to_string(target);
    printRow(label.c_str(), results, target);
  }
  if (options.targets.size() > 1) printRow("all", results, 0);
  std::printf(
      "\n| player | decisions | median ms | p99 ms | worst ms |\n|---|---:|---:|---:|---:|\n");
  printThinkTimes(pair.first, firstTimes);
  printThinkTimes(pair.second, secondTimes);
  std::printf("\n%ld turns in %.1f s: %.0f moves per second (wall clock, all threads)\n\n", turns,
              wall, double(turns) / wall);
  std::fflush(stdout);
  return {pair.first, pair.second, points, options.games};
}

// The player held at 0 Elo: the random player, else the greedy one, else the last named.
std::string anchorOf(const std::vector<Pair>& pairs) {
  // The names are the outer loop, so "random" is the anchor even when "greedy" stands in an
  // earlier pair.
  for (const char* weakest : {"random", "greedy"}) {
    for (const Pair& pair : pairs) {
      if (pair.first == weakest || pair.second == weakest) return weakest;
    }
  }
  return pairs.back().second;
}

// Whether every player of the pairs is linked to `anchor` through them.
bool linked(const std::vector<Pair>& pairs, const std::string& anchor) {
  // Grows the set of reached players until a pass adds none. With the pairs 1:2, 3:random, 2:3 and
  // the anchor random, the first pass adds 3 and 2, the second adds 1, the third ends it.
  std::vector<std::string> reached{anchor};
  for (bool grew = true; grew;) {
    grew = false;
    for (const Pair& pair : pairs) {
      const bool first = std::ranges::find(reached, pair.first) != reached.end();
      const bool second = std::ranges::find(reached, pair.second) != reached.end();
      if (first != second) {
        reached.push_back(first ? pair.second : pair.first);
        grew = true;
      }
    }
  }
  // Looking at the first name is enough: once nothing grows, a pair has both its players reached
  // or neither.
  return std::ranges::all_of(pairs, [&](const Pair& pair) {
    return std::ranges::find(reached, pair.first) != reached.end();
  });
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(
        stderr,
        "usage: ai_tournament [--pair A:B[:games]]... [--games N] [--targets 3,5,10] [--seed S] "
        "[--threads T] [--budget F]\n  players: %s (a name may end in *F: its budget times F)\n",
        std::string(kContenderNames).c_str());
    return 2;
  }
  std::vector<PairResult> played;
  for (const Pair& pair : options.pairs) played.push_back(playPair(options, pair));
  const std::string anchor = anchorOf(options.pairs);
  if (!linked(options.pairs, anchor)) {
    std::printf("No Elo scale: the pairs do not link every player to %s.\n", anchor.c_str());
    // Still a success: the tables of every pair have been printed, and only the common scale is
    // left out.
    return 0;
  }
  std::printf(
      "Elo, %s at 0 (95 %% interval)\n\n| player | Elo | 95 %% interval |\n|---|---:|---:|\n",
      anchor.c_str());
  for (const Rung& rung : eloLadder(played, anchor)) {
    std::printf("| %s | %.0f | %.0f to %.0f |\n", rung.player.c_str(), rung.elo, rung.low,
                rung.high);
  }
}
