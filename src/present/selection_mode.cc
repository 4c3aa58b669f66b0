#include "present/selection_mode.h"

#include <string_view>

#include "present/prompt_line.h"

namespace karomatik {
namespace {

constexpr int kHelpColour = 7;
// Counted in screen columns: kPrompt.size() would give 41, because "ü" takes two bytes in UTF-8.
constexpr int kPromptWidth = 40;
constexpr std::string_view kSelectionHelp = " <ESC> betätigen, um Auswahlmodus zu verlassen.";
// The game's help line, padded to cover the longer selection help line completely.
constexpr std::string_view kGameHelp = " <ESC> betätigen, um ins Menü zu gelangen.       ";

void writeHelpLine(Console& console, std::string_view text) {
  console.setColor(kHelpColour);
  console.writeBottomRow(text);
}

}  // namespace

void openSelectionMode(Console& console) {
  showPrompt(console, kSelectionPrompt);
  writeHelpLine(console, kSelectionHelp);
}

void closeSelectionMode(Console& console) {
  clearPrompt(console, kPromptWidth);
  writeHelpLine(console, kGameHelp);
}

}  // namespace karomatik
