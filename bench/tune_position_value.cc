// Tunes the weights of the position value (src/ai/position_value.h) by self-play: seeded
// games of the playouts' rule of thumb against itself (with --level L, of computer level L),
// to targets 1 to 10 with extras on; the features of the position at the first question of
// every turn (for the player asked), labelled by how that game ended for him; a logistic
// model fitted to them by Newton's method (a little L2 weight keeps it finite). Prints the
// fit's log loss on a held-out tenth of the games and writes the header the build compiles in.
// Usage: tune_position_value [--games 100000] [--seed 1] [--level L] [--threads 1] [--out FILE]
// (the defaults, run from the source tree, write the committed weights; the games and the
// weights are the same with any number of threads)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ai/computer_player.h"
#include "ai/playout.h"
#include "ai/playout_random.h"
#include "ai/position_value.h"
#include "ai/seat_answer.h"
#include "rules/turn_machine.h"

namespace {

using namespace karomatik;

constexpr std::size_t kCount = kPositionFeatureCount;

struct Sample {
  PositionFeatures features;
  double result;  // for the player asked: 1 won, 1/2 drawn, 0 lost
};

// One self-play game from `seed`, both sides played by `level` (0: the rule of thumb): its
// positions, each at the first question of a turn.
void playGame(std::uint64_t seed, int target, int level, std::vector<Sample>& samples) {
  PlayoutRandom random(seed);
  QuickSeat quick{random};
  ComputerPlayer computer(std::max(level, kLowestComputerLevel), std::uint32_t(seed));
  Position position;
  position.targetScore = target;
  TurnMachine machine(position, random);
  int begun = 0;
  const auto countTurns = [&begun](TurnStep step) { begun += step == TurnStep::start ? 1 : 0; };
  machine.startGame(countTurns);
  std::vector<std::pair<PositionFeatures, int>> seen;
  int recorded = 0;
  while (!machine.decided()) {
    if (begun != recorded) {
      recorded = begun;
      seen.emplace_back(featuresOf(position), position.currentPlayer);
    }
    const QuestionKind kind = machine.asked();
    machine.answer(level > 0 ? answerOf(computer, position, kind) : answerOf(quick, position, kind),
                   countTurns);
  }
  for (const auto& [features, player] : seen) {
    samples.push_back({features, resultFor(player, machine.winner())});
  }
}

double logLoss(const std::vector<Sample>& samples, const PositionFeatures& weights) {
  double loss = 0;
  for (const Sample& sample : samples) {
    const double p = std::clamp(winningChance(sample.features, weights), 1e-12, 1 - 1e-12);
    loss -= sample.result * std::log(p) + (1 - sample.result) * std::log(1 - p);
  }
  return loss / double(samples.size());
}

// Solves `a x = b` in place by Gaussian elimination with partial pivoting; x in b.
void solve(std::vector<double>& a, std::vector<double>& b) {
  const std::size_t n = b.size();
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivot = col;
    for (std::size_t row = col + 1; row < n; ++row) {
      if (std::abs(a[row * n + col]) > std::abs(a[pivot * n + col])) pivot = row;
    }
    for (std::size_t k = 0; k < n; ++k) std::swap(a[col * n + k], a[pivot * n + k]);
    std::swap(b[col], b[pivot]);
    for (std::size_t row = col + 1; row < n; ++row) {
      const double factor = a[row * n + col] / a[col * n + col];
      for (std::size_t k = col; k < n; ++k) a[row * n + k] -= factor * a[col * n + k];
      b[row] -= factor * b[col];
    }
  }
  for (std::size_t col = n; col-- > 0;) {
    for (std::size_t k = col + 1; k < n; ++k) b[col] -= a[col * n + k] * b[k];
    b[col] /= a[col * n + col];
  }
}

// The weights of least log loss over `samples`, plus `ridge` times their squares' half sum.
PositionFeatures fit(const std::vector<Sample>& samples, double ridge) {
  PositionFeatures weights{};
  for (int iteration = 0; iteration < 12; ++iteration) {
    std::vector<double> hessian(kCount * kCount, 0.0);
    std::vector<double> gradient(kCount, 0.0);
    for (const Sample& sample : samples) {
      const double p = winningChance(sample.features, weights);
      const double w = p * (1 - p);
      for (std::size_t i = 0; i < kCount; ++i) {
        gradient[i] += (sample.result - p) * sample.features[i];
        if (sample.features[i] == 0) continue;
        for (std::size_t j = 0; j < kCount; ++j) {
          hessian[i * kCount + j] += w * sample.features[i] * sample.features[j];
        }
      }
    }
    for (std::size_t i = 0; i < kCount; ++i) {
      gradient[i] -= ridge * weights[i];
      hessian[i * kCount + i] += ridge;
    }
    solve(hessian, gradient);
    double step = 0;
    for (std::size_t i = 0; i < kCount; ++i) {
      weights[i] += gradient[i];
      step = std::max(step, std::abs(gradient[i]));
    }
    std::printf("iteration %d: largest step %.6f, log loss %.5f\n", iteration + 1, step,
                logLoss(samples, weights));
    if (step < 1e-6) break;
  }
  return weights;
}

}  // namespace

int main(int argc, char** argv) {
  int games = 100000;
  int level = 0;
  int threads = 1;
  std::uint64_t seed = 1;
  std::string out = "src/ai/position_value_weights.h";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    if (option == "--games") {
      games = std::atoi(argv[i + 1]);
    } else if (option == "--seed") {
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    } else if (option == "--level") {
      level = std::atoi(argv[i + 1]);
    } else if (option == "--threads") {
      threads = std::max(1, std::atoi(argv[i + 1]));
    } else if (option == "--out") {
      out = argv[i + 1];
    } else {
      std::fprintf(stderr,
                   "usage: %s [--games N] [--seed S] [--level L] [--threads T] [--out FILE]\n",
                   argv[0]);
      return 2;
    }
  }
  std::vector<Sample> training;
  std::vector<Sample> heldOut;
  // Each game's positions apart, joined in the games' order: the same samples on any threads.
  std::vector<std::vector<Sample>> played(static_cast<std::size_t>(games));
  std::vector<std::thread> workers;
  for (int worker = 0; worker < threads; ++worker) {
    workers.emplace_back([&, worker] {
      for (int game = worker; game < games; game += threads) {
        const auto gameSeed = (seed << 32) + std::uint64_t(game);
        playGame(gameSeed, 1 + game % 10, level, played[static_cast<std::size_t>(game)]);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  for (int game = 0; game < games; ++game) {
    std::vector<Sample>& into = (game / 10) % 10 == 9 ? heldOut : training;
    std::vector<Sample>& samples = played[static_cast<std::size_t>(game)];
    into.insert(into.end(), samples.begin(), samples.end());
    std::vector<Sample>().swap(samples);
  }
  std::printf("%d games, %zu positions to fit, %zu held out\n", games, training.size(),
              heldOut.size());
  PositionFeatures even{};
  std::printf("held-out log loss of an even chance: %.5f\n", logLoss(heldOut, even));
  const PositionFeatures weights = fit(training, 1.0);
  std::printf("held-out log loss of the fit: %.5f\n", logLoss(heldOut, weights));
  std::ofstream file(out);
  file << "// The position value's weights (ai/position_value.h), written by\n"
       << "// `build/tune_position_value --games " << games << " --seed " << seed
       << (level > 0 ? " --level " + std::to_string(level) : std::string())
       << "` (bench/tune_position_value.cc).\n"
       << "#pragma once\n\n#include \"ai/position_value.h\"\n\nnamespace karomatik {\n\n"
       << "// One weight a line, in the order of featuresOf; as the tuner wrote them.\n"
       << "// clang-format off\n"
       << "inline constexpr PositionFeatures kPositionValueWeights{\n";
  char number[32];
  for (std::size_t i = 0; i < kCount; ++i) {
    std::snprintf(number, sizeof number, "%.6f", weights[i]);
    file << "    " << number << ",\n";
  }
  file << "};\n// clang-format on\n\n}  // namespace karomatik\n";
  std::printf("wrote %s\n", out.c_str());
  return file ? 0 : 1;
}
