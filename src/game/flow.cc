#include "game/flow.h"

#include <string>

#include "game/game.h"
#include "game/game_screen.h"
#include "game/name_entry.h"
#include "game/target_screen.h"
#include "game/title_screen.h"
#include "game/turn_loop.h"

namespace karomatik {
namespace {

// Seeds the random numbers from the seconds of the time of day and shows the title.
void startUp(Game& game) {
  Console& console = game.console;
  const std::string time = console.clockTime();
  const std::string seconds = time.size() >= 2 ? time.substr(time.size() - 2) : "0";
  console.seedRandom(static_cast<unsigned>(std::stoi(seconds)));
  console.initScreen();
  console.setColor(7, 1, 1);
  console.clearScreen();
  showTitleScreen(game);
}

// One game from the new screen to its end: abandoned with Esc, or after its result.
void runGame(Game& game) {
  drawGameScreen(game);
  resetGame(game);
  try {
    playGame(game);
  } catch (const GameOver&) {
    // The result has been shown and its key read; the names come next.
  }
}

}  // namespace

void runKaromatik(Console& console) {
  Game game(console);
  runKaromatik(game);
}

void runKaromatik(Game& game) {
  try {
    startUp(game);
    // The screens follow one another in this loop, never by calling each other, so any
    // number of games leaves the stack as it was.
    for (;;) {
      enterPlayerNames(game);
      if (chooseTargetScore(game)) runGame(game);
    }
  } catch (const ProgramEnd&) {
  }
}

}  // namespace karomatik
