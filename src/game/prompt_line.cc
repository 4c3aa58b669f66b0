#include "game/prompt_line.h"

#include <string>

namespace karomatik {
namespace {

constexpr int kPromptRow = 23;
constexpr int kPromptCol = 2;
constexpr int kPromptColour = 3;

}  // namespace

void showPrompt(Console& console, std::string_view text) {
  console.setColor(kPromptColour);
  console.moveCursor(kPromptRow, kPromptCol);
  console.writeText(text);
  console.newLine();
}

void clearPrompt(Console& console, int width) {
  console.moveCursor(kPromptRow, kPromptCol);
  console.writeText(std::string(static_cast<std::size_t>(width), ' '));
  console.newLine();
}

}  // namespace karomatik
