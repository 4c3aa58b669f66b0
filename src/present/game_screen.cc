/*
 * Draws the fixed parts of the game screen once and lets single entries be overwritten in place
 * later. drawGameScreen writes the frame lines first and then adds names, target and labels to
 * their right. showTurnIndicator and writeScore refill gaps inside the frame text, so the columns
 * there and in these functions must change together.
 */
#include "present/game_screen.h"

#include "present/board_paint.h"
#include "present/player_style.h"

namespace karomatik {

const std::array<std::string_view, 19>& boardFrameLines() {
  static constexpr std::string_view kTop = "  ╔═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╗";
  static constexpr std::string_view kFieldRow = "  ║   │   │   │   │   │   │   │   │   ║";
  static constexpr std::string_view kSeparator = "  ╟───┼───┼───┼───┼───┼───┼───┼───┼───╢";
  static constexpr std::string_view kBottom = "  ╚═══╧═══╧═══╧═══╧═══╧═══╧═══╧═══╧═══╝";
  // Index i lands on screen row i + 4: the score labels at 1 and 6 fall on rows 5 and 10, as
  // scoreRow gives, and the inside of the indicator box at 13 and 14 on rows 17 and 18.
  static constexpr std::array<std::string_view, 19> kLines = {
      kTop,
      "  ║   │   │   │   │   │   │   │   │   ║   Spieler 1 :  0",
      kSeparator,
      kFieldRow,
      kSeparator,
      kFieldRow,
      "  ╟───┼───┼───┼───┼───┼───┼───┼───┼───╢   Spieler 2 :  0",
      kFieldRow,
      kSeparator,
      kFieldRow,
      kSeparator,
      kFieldRow,
      "  ╟───┼───┼───┼───┼───┼───┼───┼───┼───╢             ╔════════╗",
      "  ║   │   │   │   │   │   │   │   │   ║             ║        ║",
      "  ╟───┼───┼───┼───┼───┼───┼───┼───┼───╢             ║        ║",
      "  ║   │   │   │   │   │   │   │   │   ║             ╚════════╝",
      kSeparator,
      kFieldRow,
      kBottom,
  };
  return kLines;
}

void drawGameScreen(Console& console, const PerPlayer<std::string>& names, int targetScore) {
  console.clearScreen();
  console.setColor(7, 1);
  console.writeText("    Karomatik  by  Ulmwerth");
  // Three line ends take the cursor from row 1 to row 4, where the frame begins.
  for (int i = 0; i < 3; ++i) console.newLine();
  for (const std::string_view line : boardFrameLines()) {
    console.writeText(line);
    console.newLine();
  }
  console.writeBottomRow(kMenuHelpLine);

  console.setColor(11);
  console.writeLineAt(21, kPanelCol, "Aktiviertes Extra :");
  for (const int player : kPlayers) {
    console.setColor(playerColour(player));
    console.writeLineAt(nameRow(player), kPanelCol, names[player]);
  }
  console.setColor(11);
  console.moveCursor(2, kPanelCol);
  // The label takes 24 columns from column 43, so the number fills columns 67 to 69, where showWin
  // writes it again.
  console.writeNumber("Zu erreichender Score : ###", targetScore);
  console.newLine();
}

void showTurnIndicator(Console& console, const ScreenStyle& style, int player) {
  // "████████" and "▓▓▓▓▓▓▓▓" in code page 437, ready to write: one is drawn at the start of
  // every turn.
  constexpr std::string_view kFullBlocks = "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB";
  constexpr std::string_view kShadeBlocks = "\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2";
  // Taking the code from the player's dark field keeps the box in step with the board's pattern.
  const bool shaded = fieldCode(style, darkField(player)) == kDarkShadeCode;
  console.setColor(playerColour(player));
  for (const int row : {17, 18}) {
    console.moveCursor(row, 54);
    console.writeCodes(shaded ? kShadeBlocks : kFullBlocks);
    console.newLine();
  }
}

void writeScore(Console& console, int player, int score) {
  console.setColor(7);
  console.moveCursor(scoreRow(player), 54);
  // Three places overwrite the whole old number and the 0 drawn with the frame: 7 becomes two
  // blanks and a 7.
  console.writeNumber("###", score);
  console.newLine();
}

}  // namespace karomatik
