// Terminal benchmark: runs the game and the bare ncurses baseline on 80x25 pseudo-terminals,
// plays a fixed key script on each, and prints start-up, key latency, traffic, idle CPU and
// peak memory of both, side by side, as Markdown.
//
//   pty_bench --game build/karomatik --baseline build/baseline_ncurses [--runs 10]
//             [--static-game PATH] [--start-ups 40] [--idle-seconds 10] [--quiet-ms 20]
//             [--term xterm-256color] [--trace FILE]
//
// --static-game adds the game built with the C++ runtime linked in: it plays the same runs
// and start-ups in turn with the other two, for its start-up and peak memory.
// --start-ups adds runs that only start the program and read its first screen.
// --trace writes every answer of the first run of each program, escaped, to FILE.
#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench_report.h"
#include "console/keys.h"
#include "pty_session.h"
#include "support/scripted_game.h"
#include "terminal_keys.h"

namespace karomatik::bench {
namespace {

using std::chrono::milliseconds;
using testing::KeyRole;
using testing::ScriptedKey;

struct Options {
  std::string game;
  std::string baseline;
  std::string staticGame;
  std::string term = "xterm-256color";
  int runs = 10;
  int startUps = 40;
  int idleSeconds = 10;
  int quietMs = 20;
  int startQuietMs = 200;
  std::string trace;
};

// Where the answers of one run are written for reading, or nowhere.
class Trace {
 public:
  Trace(const std::string& path, const char* program) {
    if (path.empty()) return;
    file_ = std::fopen(path.c_str(), "a");
    if (file_ != nullptr) std::fprintf(file_, "=== %s\n", program);
  }
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;
  ~Trace() {
    if (file_ != nullptr) std::fclose(file_);
  }
  void record(const char* what, const Burst& burst) {
    if (file_ == nullptr) return;
    std::fprintf(file_, "%s: %zu bytes, %.0f us: ", what, burst.bytes,
                 std::chrono::duration<double, std::micro>(burst.latency).count());
    for (const char ch : burst.output) {
      const auto byte = static_cast<unsigned char>(ch);
      if (byte == 0x1b) {
        std::fputs("\\e", file_);
      } else if (byte < 0x20 || byte == 0x7f) {
        std::fprintf(file_, "\\x%02x", byte);
      } else {
        std::fputc(byte, file_);
      }
    }
    std::fputc('\n', file_);
  }

 private:
  std::FILE* file_ = nullptr;
};

// One key of a run and what its answer counts towards.
struct PlannedKey {
  std::string key;               // in the console's form
  const char* figure = nullptr;  // the figure its answer is a sample of, if any
  bool moveKey = false;          // a key of a move: cursor step, claim or square
  bool gameTraffic = false;      // part of the whole game's bytes
};

struct Plan {
  const char* name;
  std::string program;
  std::vector<PlannedKey> keys;
  std::string quitKey;  // sent after the plan, unmeasured; empty when the plan ends the run
};

const char* figureOf(KeyRole role) {
  switch (role) {
    case KeyRole::leaveTitle:
      return "name entry screen";
    case KeyRole::startGame:
      return "game screen";
    case KeyRole::cursorStep:
      return "cursor step";
    case KeyRole::claim:
      return "claim";
    case KeyRole::square:
      return "square";
    default:
      return nullptr;
  }
}

// The game's run: the whole scripted run from the title to the end of the program.
Plan gamePlan(const std::string& program, const std::vector<ScriptedKey>& script) {
  Plan plan{"game", program, {}, {}};
  for (const ScriptedKey& key : script) {
    const bool move = key.role == KeyRole::cursorStep || key.role == KeyRole::claim ||
                      key.role == KeyRole::square;
    const bool inGame = move || key.role == KeyRole::startGame || key.role == KeyRole::declineExtra;
    plan.keys.push_back({key.key, figureOf(key.role), move, inGame});
  }
  return plan;
}

// The baseline's run: the same cursor steps as the game's, with the cursor sent home where
// the game claims a field and starts the next turn at the top-left field.
Plan baselinePlan(const std::string& program, const std::vector<ScriptedKey>& script) {
  Plan plan{"baseline", program, {}, "q"};
  for (const ScriptedKey& key : script) {
    if (key.role == KeyRole::cursorStep) plan.keys.push_back({key.key, "cursor step", true});
    if (key.role == KeyRole::claim || key.role == KeyRole::square) plan.keys.push_back({"h"});
  }
  return plan;
}

void runOnce(const Plan& plan, const Options& options, const TerminalKeys& keys, Samples& samples,
             const std::string& tracePath) {
  Trace trace(tracePath, plan.name);
  PtySession session(plan.program, options.term);
  const Burst first = session.readStartUp(milliseconds(options.startQuietMs));
  trace.record("start-up", first);
  samples.add("start-up", first);
  double gameBytes = 0;
  for (const PlannedKey& key : plan.keys) {
    const Burst burst = session.pressKey(keys.bytesFor(key.key), milliseconds(options.quietMs));
    trace.record(key.figure != nullptr ? key.figure : "other key", burst);
    if (key.figure != nullptr) samples.add(key.figure, burst);
    if (key.moveKey) samples.add("any move key", burst);
    if (key.gameTraffic) gameBytes += double(burst.bytes);
  }
  if (gameBytes > 0) samples.addBytes("whole scripted game", gameBytes);
  if (!plan.quitKey.empty()) (void)session.pressKey(plan.quitKey, milliseconds(options.quietMs));
  samples.addExit(session.finish(milliseconds(2000)));
}

// Starts the program, reads its first screen and ends it.
void startOnce(const std::string& program, const Options& options, Samples& samples) {
  PtySession session(program, options.term);
  samples.add("start-up", session.readStartUp(milliseconds(options.startQuietMs)));
}

// CPU share of one core while the program waits `seconds` for a key, after `setUp` keys.
double idleShare(const Options& options, const std::string& program, const TerminalKeys& keys,
                 const std::vector<std::string>& setUp) {
  PtySession session(program, options.term);
  (void)session.readStartUp(milliseconds(options.startQuietMs));
  for (const std::string& key : setUp) {
    (void)session.pressKey(keys.bytesFor(key), milliseconds(options.quietMs));
  }
  const double before = session.cpuSeconds();
  session.idle(milliseconds(1000 * options.idleSeconds));
  return (session.cpuSeconds() - before) / options.idleSeconds;
}

Options parse(int argc, char** argv) {
  Options options;
  const std::map<std::string_view, std::string*> texts = {{"--game", &options.game},
                                                          {"--baseline", &options.baseline},
                                                          {"--static-game", &options.staticGame},
                                                          {"--term", &options.term},
                                                          {"--trace", &options.trace}};
  const std::map<std::string_view, int*> numbers = {{"--runs", &options.runs},
                                                    {"--start-ups", &options.startUps},
                                                    {"--idle-seconds", &options.idleSeconds},
                                                    {"--quiet-ms", &options.quietMs}};
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (const auto text = texts.find(flag); text != texts.end()) {
      *text->second = argv[i + 1];
    } else if (const auto number = numbers.find(flag); number != numbers.end()) {
      *number->second = std::stoi(argv[i + 1]);
    } else {
      throw std::runtime_error("unknown option " + std::string(flag));
    }
  }
  if (argc % 2 == 0 || options.game.empty() || options.baseline.empty() || options.runs < 1 ||
      options.startUps < 0 || options.idleSeconds < 1 || options.quietMs < 1) {
    throw std::runtime_error(
        "usage: pty_bench --game PATH --baseline PATH [--static-game PATH] [--runs N] "
        "[--start-ups N] [--idle-seconds S] [--quiet-ms M] [--term TERM]");
  }
  return options;
}

}  // namespace
}  // namespace karomatik::bench

int main(int argc, char** argv) {
  using namespace karomatik::bench;
  try {
    const Options options = parse(argc, argv);
    const TerminalKeys keys(options.term);
    const auto script = karomatik::testing::scriptedRunKeys();
    const Plan gameRun = gamePlan(options.game, script);
    const Plan baselineRun = baselinePlan(options.baseline, script);
    const bool withStatic = !options.staticGame.empty();
    Plan staticRun = gamePlan(options.staticGame, script);
    staticRun.name = "game, C++ runtime linked in";
    Samples game;
    Samples baseline;
    Samples staticGame;
    for (int run = 0; run < options.runs; ++run) {
      // Alternate the order, so a drift of the machine's speed hits all alike.
      const std::string trace = run == 0 ? options.trace : std::string();
      if (run % 2 == 0) runOnce(baselineRun, options, keys, baseline, trace);
      runOnce(gameRun, options, keys, game, trace);
      if (withStatic) runOnce(staticRun, options, keys, staticGame, trace);
      if (run % 2 == 1) runOnce(baselineRun, options, keys, baseline, trace);
    }
    for (int run = 0; run < options.startUps; ++run) {
      if (run % 2 == 0) startOnce(options.baseline, options, baseline);
      startOnce(options.game, options, game);
      if (withStatic) startOnce(options.staticGame, options, staticGame);
      if (run % 2 == 1) startOnce(options.baseline, options, baseline);
    }
    std::vector<std::string> toGameScreen;
    for (const auto& key : script) {
      toGameScreen.push_back(key.key);
      if (key.role == KeyRole::startGame) break;
    }
    game.setIdleShare(idleShare(options, options.game, keys, toGameScreen));
    baseline.setIdleShare(idleShare(options, options.baseline, keys, {}));
    printReport(options.runs, options.term, game, baseline, withStatic ? &staticGame : nullptr);
    return game.allExitsClean() && baseline.allExitsClean() && staticGame.allExitsClean() ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pty_bench: %s\n", error.what());
    return 2;
  }
}
