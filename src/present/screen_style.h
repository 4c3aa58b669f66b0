// How the screens tell the two players apart besides their colours, chosen when the program
// starts (the command line's --patterns) and kept for the whole run.
#pragma once

namespace karomatik {

struct ScreenStyle {
  // Player 2's fields and turn indicator in dark shade "▓" instead of full blocks, so that
  // his fields differ from player 1's in more than red and green.
  bool patterns = false;
};

}  // namespace karomatik
