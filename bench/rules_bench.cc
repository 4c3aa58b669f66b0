// Micro-benchmarks of the rules and of the game on the scripted console: square detection on a
// typical and on the worst boards, whole random games on the rules alone, and the fixed game
// of 81 moves played whole with its screens, keys to result.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "frontends/run.h"
#include "present/event_screens.h"
#include "present/game_screen.h"
#include "rules/position.h"
#include "rules/random.h"
#include "rules/squares.h"
#include "session/game.h"
#include "session/turn_loop.h"
#include "support/fake_console.h"
#include "support/random_game.h"
#include "support/scripted_game.h"

namespace karomatik::bench {
namespace {

using testing::FakeConsole;
using testing::KeyRole;
using testing::kScriptedGame;
using testing::ScriptedKey;

// A game screen with names and target 10, as right after Enter on the target screen.
void setUpGame(Game& game) {
  game.state.playerNames[1] = "Anna";
  game.state.playerNames[2] = "Bernd";
  game.state.targetScore = 10;
  game.console.setColor(7, 1, 1);
  drawGameScreen(game.console, game.state.playerNames, game.state.targetScore);
  startGame(game.state);
}

// The board after the first `moves` claims of the scripted game, scored by the real rules;
// the current player is the one to make the next claim.
void playScriptedMoves(Game& game, std::size_t moves) {
  for (std::size_t i = 0; i < moves; ++i) {
    game.state.currentPlayer = i % 2 == 0 ? 1 : 2;
    game.state.board.set(kScriptedGame[i].field, game.state.currentPlayer);
    (void)findSquares(game.state, nullptr);
  }
  game.state.currentPlayer = moves % 2 == 0 ? 1 : 2;
}

// A game on the scripted console after the first `moves` claims of the scripted game.
struct ScriptedPosition {
  explicit ScriptedPosition(std::size_t moves) {
    setUpGame(game);
    playScriptedMoves(game, moves);
  }
  FakeConsole console;
  Game game{console};
};

// findSquares after a claim that completes nothing, halfway through a game, and its events
// drawn: one scan of the 64 blocks and the whole-board repaint.
void BM_FindSquaresTypical(benchmark::State& state) {
  ScriptedPosition position(40);
  Game& game = position.game;
  for (auto _ : state) {
    (void)findSquares(game.state, &game.events);
    showEvents(game);
    benchmark::DoNotOptimize(game.state.board);
  }
}
BENCHMARK(BM_FindSquaresTypical);

// The same scan as the rules alone make it, recording no events.
void BM_FindSquaresRulesOnly(benchmark::State& state) {
  ScriptedPosition position(40);
  Game& game = position.game;
  for (auto _ : state) {
    benchmark::DoNotOptimize(findSquares(game.state, nullptr));
  }
}
BENCHMARK(BM_FindSquaresRulesOnly);

// The heaviest claim of the scripted game: four squares in one chain (move 80), with the
// score panel rewrites and the repaint. The board is set up again outside the timing.
void BM_FindSquaresChainOfFour(benchmark::State& state) {
  ScriptedPosition position(79);
  Game& game = position.game;
  const Board before = game.state.board;
  const PerPlayer<int> scores = game.state.scores;
  for (auto _ : state) {
    state.PauseTiming();
    game.state.board = before;
    game.state.scores = scores;
    game.state.board.set(kScriptedGame[79].field, game.state.currentPlayer);
    state.ResumeTiming();
    (void)findSquares(game.state, &game.events);
    showEvents(game);
  }
}
BENCHMARK(BM_FindSquaresChainOfFour);

// The worst board the scan can meet: all 81 fields dark fields of the current player, so
// that every pass scores squares and their captures darken bright fields for the next pass.
// The target is set out of reach so the measurement is the scan, not the end of the game.
void BM_FindSquaresWorstDenseBoard(benchmark::State& state) {
  ScriptedPosition position(0);
  Game& game = position.game;
  game.state.targetScore = 1000;
  game.state.currentPlayer = 1;
  int squares = 0;
  for (auto _ : state) {
    state.PauseTiming();
    forEachField([&](Field field) { game.state.board.set(field, darkField(1)); });
    game.state.scores[1] = 0;
    state.ResumeTiming();
    (void)findSquares(game.state, &game.events);
    showEvents(game);
    squares = game.state.scores[1];
  }
  state.counters["squares"] = squares;
}
BENCHMARK(BM_FindSquaresWorstDenseBoard);

// Whole random games with every extra on one core, straight on the rules (no screen), from
// the first claim to the decision, with the target as the argument; `log` records each
// action's events when given. Reports games and claimed moves per second.
void playRandomGames(benchmark::State& state, EventLog* log) {
  PortableRandom policy(1);
  PortableRandom chance(2);
  Position position;
  position.targetScore = static_cast<int>(state.range(0));
  double claims = 0;
  for (auto _ : state) {
    claims += testing::playRandomGame(position, policy, chance, log).claims;
    benchmark::DoNotOptimize(position);
  }
  state.counters["games/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Seconds per claim, the whole game's time spread over its moves.
  state.counters["s/claim"] =
      benchmark::Counter(claims, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RandomGames(benchmark::State& state) {
  playRandomGames(state, nullptr);
}
BENCHMARK(BM_RandomGames)->Arg(10)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_RandomGamesWithEvents(benchmark::State& state) {
  EventLog log;
  playRandomGames(state, &log);
}
BENCHMARK(BM_RandomGamesWithEvents)->Arg(10)->Unit(benchmark::kMicrosecond);

// The keys of the scripted game proper: from the first move to the key on its result.
std::vector<std::string> gameKeys() {
  std::vector<std::string> keys;
  bool inGame = false;
  for (const ScriptedKey& key : testing::scriptedRunKeys()) {
    if (inGame) keys.push_back(key.key);
    if (key.role == KeyRole::startGame) inGame = true;
    if (key.role == KeyRole::leaveResult) break;
  }
  return keys;
}

// The whole scripted game of 81 moves: game screen, every cursor step, claim, square, award,
// extra question and repaint, to the draw on the full board and its key.
void BM_ScriptedGame(benchmark::State& state) {
  const std::vector<std::string> keys = gameKeys();
  for (auto _ : state) {
    state.PauseTiming();
    FakeConsole console;
    Game game(console);
    state.ResumeTiming();
    setUpGame(game);
    Task<void> play = playGame(game);
    play.start();
    std::size_t pressed = 0;
    for (; pressed < keys.size() && !play.done(); ++pressed) game.keys.deliver(keys[pressed]);
    if (pressed != keys.size() || !play.done())
      state.SkipWithError("the scripted game went astray");
  }
}
BENCHMARK(BM_ScriptedGame)->Unit(benchmark::kMicrosecond);

// The whole run through the flow: title, names, target, the game, result, Esc.
void BM_ScriptedRun(benchmark::State& state) {
  const std::vector<ScriptedKey> script = testing::scriptedRunKeys();
  for (auto _ : state) {
    state.PauseTiming();
    FakeConsole console;
    for (const ScriptedKey& key : script) console.pressKey(key.key);
    state.ResumeTiming();
    runKaromatik(console);
    if (console.keysLeft() != 0) state.SkipWithError("the scripted run ended early");
  }
}
BENCHMARK(BM_ScriptedRun)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace karomatik::bench

BENCHMARK_MAIN();
