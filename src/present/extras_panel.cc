/*
 * Writes the extras into the panel right of the board and puts the question on the prompt row. New
 * panel texts simply go over the old ones, which leaves no remains because each is 34 characters
 * wide.
 */
#include "present/extras_panel.h"

#include "present/extra_names.h"
#include "present/player_style.h"
#include "present/prompt_line.h"

namespace karomatik {
namespace {

constexpr int kActiveRow = 22;
// Wider than the question, so nothing of it is left behind.
constexpr int kQuestionBlank = 42;

void writeLine(Console& console, int colour, int row, std::string_view text) {
  console.setColor(colour);
  console.writeLineAt(row, kPanelCol, text);
}

}  // namespace

void showExtras(Console& console, const Position& position) {
  for (const int player : kPlayers) {
    writeLine(console, brightColour(player), heldExtraRow(player),
              extraName(position.heldExtra[player]));
  }
  // Row 22 belongs to whoever is to move, so its text and colour can change with the turn even
  // when no extra did.
  const int player = position.currentPlayer;
  const Extra active = position.activeExtra[player];
  writeLine(console, brightColour(player), kActiveRow,
            active == Extra::none ? kNoActiveExtra : extraName(active));
}

void askExtraQuestion(Console& console) {
  showPrompt(console, kExtraQuestion);
}

void clearExtraQuestion(Console& console) {
  clearPrompt(console, kQuestionBlank);
}

}  // namespace karomatik
