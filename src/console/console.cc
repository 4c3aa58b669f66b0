/*
 * Gives the screen model its starting state, colours first, then a clear.
 */
#include "console/console.h"

namespace karomatik {

void Console::initScreen() {
  screen_.setColor(7, 0, 0);
  screen_.clearScreen();
}

}  // namespace karomatik
