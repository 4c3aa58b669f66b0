/*
 * Shows the end of a game on top of the game screen. showDraw only writes the bottom line. showWin
 * must blank the held extras before it draws the frame, because the frame's lower edge lies on the
 * winner's extra row: 8 for player 1, 13 for player 2.
 */
#include "present/result_screen.h"

#include <cassert>
#include <string_view>

#include "present/board_paint.h"
#include "present/player_style.h"

namespace karomatik {
namespace {

constexpr std::string_view kDrawMessage =
    "Dieses Spiel ging unentschieden aus.        Bitte eine Taste drücken.";
constexpr std::string_view kHeldExtraBlank = "                                  ";

// The white frame around the winner's "Spieler" line, from row t - 1 to t + 3.
void drawWinnerFrame(Console& console, int winner) {
  const int t = scoreRow(winner);
  console.writeLineAt(t - 1, 42, "╔════════════════════════════╗");
  console.writeLineAt(t, 42, "║");
  static constexpr std::string_view kWinnerLine = "Sieger          ║";
  static_assert(kWinnerLine.starts_with(kWinnerLabel));
  // Covers the last two score places, columns 55 and 56; its 17 characters put the right edge on
  // column 71.
  console.writeLineAt(t, 55, kWinnerLine);
  console.writeLineAt(t + 1, 42, "║                            ║");
  // Only the two edges are written on this row, so the winner's name between them stays.
  console.writeLineAt(t + 2, 42, "║");
  console.writeLineAt(t + 2, 71, "║");
  console.writeLineAt(t + 3, 42, "╚════════════════════════════╝");
}

}  // namespace

void showDraw(Console& console) {
  console.setColor(12);
  console.writeBottomRow(kDrawMessage);
}

void showWin(Console& console, const ScreenStyle& style, const Position& position, int winner) {
  assert(winner == kFirstPlayer || winner == kSecondPlayer);
  repaintBoard(console, style, position.board);
  for (const int player : kPlayers)
    console.writeLineAt(heldExtraRow(player), kPanelCol, kHeldExtraBlank);
  console.setColor(15);
  drawWinnerFrame(console, winner);
  console.moveCursor(2, 67);
  // 31 is white, 15, plus 16 for blinking.
  console.setColor(31);
  console.writeNumber("###", position.targetScore);
  console.newLine();
  for (const int hz : {600, 1000, 1400, 1800}) console.playTone(hz, 10);
}

}  // namespace karomatik
