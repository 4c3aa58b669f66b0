/*
 * Shows the extras beside the board and lets the player to move turn his held extra into the
 * active one. Both functions work on the slots in the game state, where 0 means no extra, and
 * offerExtra ends with showExtras so that the panel follows the answer.
 */
#include "scoring/extras_panel.h"

#include <string>

#include "game/extra_names.h"
#include "game/prompt_line.h"

namespace karomatik {
namespace {

constexpr int kPanelCol = 43;
constexpr int kActiveRow = 22;
constexpr std::string_view kQuestion = "Möchten Sie Ihr Extra jetzt einsetzen ?";
// Wider than the question, so nothing of it is left behind.
constexpr int kQuestionBlank = 42;

// Five rows apart: 5 * 1 + 3 = 8 and 5 * 2 + 3 = 13.
int heldRow(int player) {
  return 5 * player + 3;
}
int brightColour(int player) {
  return 2 * player + 8;
}

void writeLine(Console& console, int colour, int row, std::string_view text) {
  console.setColor(colour);
  console.writeLineAt(row, kPanelCol, text);
}

// Waits for a yes or no; every other key is ignored, so the question cannot be skipped.
bool answeredYes(Console& console) {
  for (;;) {
    const std::string key = console.waitKey();
    if (key == "j" || key == "J") return true;
    if (key == "n" || key == "N") return false;
  }
}

}  // namespace

void showExtras(Game& game) {
  Console& console = game.console;
  const GameState& state = game.state;
  for (const int player : {1, 2}) {
    writeLine(console, brightColour(player), heldRow(player), extraName(state.heldExtra[player]));
  }
  // Both players share this one row, so it needs redrawing after a change of turn.
  const int player = state.currentPlayer;
  const int active = state.activeExtra[player];
  writeLine(console, brightColour(player), kActiveRow,
            active == 0 ? kNoActiveExtra : extraName(active));
}

void offerExtra(Game& game) {
  Console& console = game.console;
  GameState& state = game.state;
  const int player = state.currentPlayer;
  if (state.heldExtra[player] == 0) return;
  showPrompt(console, kQuestion);
  if (answeredYes(console)) {
    // Copied before the held slot is emptied; an extra that was still active is overwritten.
    state.activeExtra[player] = state.heldExtra[player];
    state.heldExtra[player] = 0;
  }
  clearPrompt(console, kQuestionBlank);
  showExtras(game);
}

}  // namespace karomatik
