#include "session/flow.h"

#include <cstdint>
#include <string>

#include "present/game_screen.h"
#include "present/title_screen.h"
#include "session/game_recording.h"
#include "session/name_entry.h"
#include "session/target_choice.h"
#include "session/turn_loop.h"

namespace karomatik {
namespace {

// Seeds the random numbers from the seconds of the time of day and draws the title.
void startUp(Game& game) {
  Console& console = game.console;
  const std::string time = console.clockTime();
  const std::string seconds = time.size() >= 2 ? time.substr(time.size() - 2) : "0";
  game.seed = static_cast<std::uint32_t>(std::stoi(seconds));
  game.draws.seed(game.seed);
  console.initScreen();
  console.setColor(7, 1, 1);
  console.clearScreen();
  drawTitleScreen(console);
}

// One game from the new screen to its end: abandoned with Esc, or after its result.
Task<void> runGame(Game& game) {
  drawGameScreen(game.console, game.state.playerNames, game.state.targetScore);
  startGame(game.state);
  recordGameStart(game);
  co_await playGame(game);
}

}  // namespace

Task<void> runProgram(Game& game) {
  startUp(game);
  (void)co_await game.keys.nextKey(Seat::either, Asked::title);
  co_await playGamesOn(game);
}

Task<void> playGamesOn(Game& game) {
  for (;;) {
    const bool named = co_await enterPlayerNames(game);
    if (!named) co_return;
    const bool targetChosen = co_await chooseTargetScore(game);
    if (targetChosen) co_await runGame(game);
  }
}

}  // namespace karomatik
