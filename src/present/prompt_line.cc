#include "present/prompt_line.h"

#include <cassert>

namespace karomatik {
namespace {

constexpr int kPromptCol = 2;
constexpr int kPromptColour = 3;

}  // namespace

void showPrompt(Console& console, std::string_view text) {
  console.setColor(kPromptColour);
  console.writeLineAt(kPromptRow, kPromptCol, text);
}

void clearPrompt(Console& console, int width) {
  // The row from column 2 to the end of the screen: as wide as a prompt can be.
  constexpr std::string_view kBlankRow =
      "                                                                               ";
  static_assert(kBlankRow.size() == kScreenCols - kPromptCol + 1);
  assert(width >= 0 && width <= static_cast<int>(kBlankRow.size()));
  console.writeLineAt(kPromptRow, kPromptCol, kBlankRow.substr(0, static_cast<std::size_t>(width)));
}

}  // namespace karomatik
