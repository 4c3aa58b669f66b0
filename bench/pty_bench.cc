// Terminal benchmark: runs the game and the bare ncurses baseline on 80x25 pseudo-terminals,
// plays a fixed key script on each, and prints start-up, key latency, traffic, idle CPU and
// peak memory of both, side by side, as Markdown.
//
//   pty_bench --game build/karomatik --baseline build/baseline_ncurses [--runs 10]
//             [--idle-seconds 10] [--quiet-ms 20] [--term xterm-256color] [--trace FILE]
//
// --trace writes every answer of the first run of each program, escaped, to FILE.
#include <cstdio>
#include <exception>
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
  std::string term = "xterm-256color";
  int runs = 10;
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

// The baseline's script: 40 cursor steps round the grid, wrapping over every edge.
std::vector<std::string> baselineSteps() {
  std::vector<std::string> steps;
  for (const std::string_view key : {keys::kRight, keys::kDown, keys::kLeft, keys::kUp}) {
    for (int i = 0; i < 8; ++i) steps.emplace_back(key);
  }
  for (const std::string_view key : {keys::kLeft, keys::kUp, keys::kRight, keys::kDown}) {
    for (int i = 0; i < 2; ++i) steps.emplace_back(key);
  }
  return steps;
}

const char* figureOf(KeyRole role) {
  switch (role) {
    case KeyRole::leaveTitle: return "name entry screen";
    case KeyRole::startGame: return "game screen";
    case KeyRole::cursorStep: return "cursor step";
    case KeyRole::claim: return "claim";
    case KeyRole::square: return "square";
    case KeyRole::leaveResult: return "name entry after the result";
    default: return nullptr;
  }
}

bool partOfGame(KeyRole role) {
  return role == KeyRole::startGame || role == KeyRole::declineExtra ||
         role == KeyRole::cursorStep || role == KeyRole::claim || role == KeyRole::square;
}

void runBaseline(const Options& options, const TerminalKeys& keys, Samples& samples,
                 const std::string& tracePath) {
  Trace trace(tracePath, "baseline");
  PtySession session(options.baseline, options.term);
  const Burst first = session.readStartUp(milliseconds(options.startQuietMs));
  trace.record("start-up", first);
  samples.add("start-up", first);
  for (const std::string& step : baselineSteps()) {
    const Burst burst = session.pressKey(keys.bytesFor(step), milliseconds(options.quietMs));
    trace.record("cursor step", burst);
    samples.add("cursor step", burst);
  }
  (void)session.pressKey("q", milliseconds(options.quietMs));
  const PtySession::Exit exit = session.finish(milliseconds(2000));
  samples.addExit(exit);
}

void runGame(const Options& options, const TerminalKeys& keys,
             const std::vector<ScriptedKey>& script, Samples& samples,
             const std::string& tracePath) {
  Trace trace(tracePath, "game");
  PtySession session(options.game, options.term);
  const Burst first = session.readStartUp(milliseconds(options.startQuietMs));
  trace.record("start-up", first);
  samples.add("start-up", first);
  double gameBytes = 0;
  for (const ScriptedKey& key : script) {
    const Burst burst = session.pressKey(keys.bytesFor(key.key), milliseconds(options.quietMs));
    const char* figure = figureOf(key.role);
    trace.record(figure != nullptr ? figure : "other key", burst);
    if (figure != nullptr) samples.add(figure, burst);
    if (key.role == KeyRole::cursorStep || key.role == KeyRole::claim ||
        key.role == KeyRole::square) {
      samples.add("any move key", burst);
    }
    if (partOfGame(key.role)) gameBytes += double(burst.bytes);
  }
  samples.addBytes("whole scripted game", gameBytes);
  samples.addExit(session.finish(milliseconds(2000)));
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
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--game") options.game = value;
    else if (flag == "--baseline") options.baseline = value;
    else if (flag == "--term") options.term = value;
    else if (flag == "--runs") options.runs = std::stoi(value);
    else if (flag == "--idle-seconds") options.idleSeconds = std::stoi(value);
    else if (flag == "--quiet-ms") options.quietMs = std::stoi(value);
    else if (flag == "--trace") options.trace = value;
    else throw std::runtime_error("unknown option " + std::string(flag));
  }
  if (options.game.empty() || options.baseline.empty() || options.runs < 1 ||
      options.idleSeconds < 1 || options.quietMs < 1) {
    throw std::runtime_error("usage: pty_bench --game PATH --baseline PATH [--runs N] "
                             "[--idle-seconds S] [--quiet-ms M] [--term TERM]");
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
    Samples game;
    Samples baseline;
    for (int run = 0; run < options.runs; ++run) {
      // Alternate the order, so a drift of the machine's speed hits both alike.
      const std::string trace = run == 0 ? options.trace : std::string();
      if (run % 2 == 0) runBaseline(options, keys, baseline, trace);
      runGame(options, keys, script, game, trace);
      if (run % 2 == 1) runBaseline(options, keys, baseline, trace);
    }
    std::vector<std::string> toGameScreen;
    for (const auto& key : script) {
      toGameScreen.push_back(key.key);
      if (key.role == KeyRole::startGame) break;
    }
    game.setIdleShare(idleShare(options, options.game, keys, toGameScreen));
    baseline.setIdleShare(idleShare(options, options.baseline, keys, {}));
    printReport(options.runs, options.term, game, baseline);
    return game.allExitsClean() && baseline.allExitsClean() ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pty_bench: %s\n", error.what());
    return 2;
  }
}
