/*
 * Keeps a copy of the covered screen, whose presence also marks the help as open.
 */
#include "session/help_overlay.h"

#include <cassert>

#include "console/keys.h"
#include "present/help_screen.h"

namespace karomatik {

bool HelpOverlay::take(Game& game, std::string_view key) {
  assert(game.keys.waiting());
  TextScreen& screen = game.console.screen();
  // Tested before F1, so a second F1 closes the help instead of saving the help screen over the
  // covered one.
  if (covered_) {
    screen = *covered_;
    covered_.reset();
    return true;
  }
  if (key != keys::kF1) return false;
  covered_ = screen;
  drawHelpScreen(game.console, game.style, game.keys.topic(), game.undoable, game.hintable);
  return true;
}

}  // namespace karomatik
