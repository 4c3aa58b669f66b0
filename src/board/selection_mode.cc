#include "board/selection_mode.h"

#include <string_view>

#include "game/prompt_line.h"

namespace karomatik {
namespace {

constexpr int kHelpRow = 25;
constexpr int kHelpColour = 7;
constexpr std::string_view kPrompt = "Bitte geben Sie das gewünschte Feld an !";
constexpr int kPromptWidth = 40;
constexpr std::string_view kSelectionHelp = " <ESC> betätigen, um Auswahlmodus zu verlassen.";
// The game's help line, padded to cover the longer selection help line completely.
constexpr std::string_view kGameHelp = " <ESC> betätigen, um ins Menü zu gelangen.       ";

// Row 25 gets no line end: ending a line there would scroll the screen.
void writeHelpLine(Console& console, std::string_view text) {
  console.setColor(kHelpColour);
  console.moveCursor(kHelpRow, 1);
  console.writeText(text);
}

}  // namespace

void openSelectionMode(Game& game) {
  Console& console = game.console;
  showPrompt(console, kPrompt);
  writeHelpLine(console, kSelectionHelp);
}

void closeSelectionMode(Game& game) {
  Console& console = game.console;
  clearPrompt(console, kPromptWidth);
  writeHelpLine(console, kGameHelp);
}

}  // namespace karomatik
