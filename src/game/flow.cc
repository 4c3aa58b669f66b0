#include "game/flow.h"

#include <string>

#include "game/game.h"
#include "game/title_screen.h"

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

}  // namespace

void runKaromatik(Console& console) {
  Game game(console);
  try {
    startUp(game);
  } catch (const ProgramEnd&) {
  }
}

}  // namespace karomatik
