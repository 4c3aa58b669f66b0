/*
 * Puts a question on a fixed row under the board and blanks it again with spaces.
 */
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
  console.writeLineAt(kPromptRow, kPromptCol, text);
}

// `width` must not be negative and must cover the text shown, or its tail stays visible.
void clearPrompt(Console& console, int width) {
  console.writeLineAt(kPromptRow, kPromptCol, std::string(static_cast<std::size_t>(width), ' '));
}

}  // namespace karomatik
