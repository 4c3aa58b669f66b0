/*
 * Builds the picture a game is played on and puts the shared game state into its starting
 * position. drawGameScreen lays down the frame from boardFrameLines, then adds names and target
 * from that state, so both must have been entered by then. playGame needs the drawn screen and the
 * values of resetGame; it calls showTurnIndicator at the start of each turn to fill the box that
 * came with the frame.
 */
#include "game/game_screen.h"

namespace karomatik {

const std::array<std::string_view, 19>& boardFrameLines() {
  static constexpr std::string_view kTop = "  ╔═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╗";
  static constexpr std::string_view kFieldRow = "  ║   │   │   │   │   │   │   │   │   ║";
  static constexpr std::string_view kSeparator = "  ╟───┼───┼───┼───┼───┼───┼───┼───┼───╢";
  static constexpr std::string_view kBottom = "  ╚═══╧═══╧═══╧═══╧═══╧═══╧═══╧═══╧═══╝";
  // The line at index i lands on screen row 4 + i: the box at indexes 12 to 15 covers rows 16 to
  // 19, with rows 17 and 18 inside. If the box moves here, the positions in showTurnIndicator must
  // move with it.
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

void drawGameScreen(Game& game) {
  Console& console = game.console;
  const GameState& state = game.state;
  console.clearScreen();
  console.setColor(7, 1);
  console.writeText("    Karomatik  by  Ulmwerth");
  for (int i = 0; i < 3; ++i) console.newLine();
  for (const std::string_view line : boardFrameLines()) {
    console.writeText(line);
    console.newLine();
  }
  // Row 25 takes no line end: one there would scroll the screen.
  console.moveCursor(25, 1);
  console.writeText(kMenuHelpLine);

  console.setColor(11);
  console.writeLineAt(21, 43, "Aktiviertes Extra :");
  console.setColor(2);
  console.writeLineAt(7, 43, state.playerNames[1]);
  console.setColor(4);
  console.writeLineAt(12, 43, state.playerNames[2]);
  console.setColor(11);
  console.moveCursor(2, 43);
  console.writeNumber("Zu erreichender Score : ###", state.targetScore);
  console.newLine();
}

// The cursor needs no value here, since playGame puts it on row 1, column 1 at each turn.
void resetGame(Game& game) {
  GameState& state = game.state;
  state.currentPlayer = 1;
  game.board.clear();
  for (const int player : {1, 2}) {
    state.scores[player] = 0;
    state.heldExtra[player] = 0;
    state.activeExtra[player] = 0;
  }
}

void showTurnIndicator(Game& game) {
  // "████████" in code page 437, ready to write: it is drawn at the start of every turn.
  constexpr std::string_view kIndicatorBlocks = "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB";
  Console& console = game.console;
  // Gives 2 for player 1 and 4 for player 2, the colours their names are drawn in.
  console.setColor(2 * game.state.currentPlayer);
  for (const int row : {17, 18}) {
    console.moveCursor(row, 54);
    console.writeCodes(kIndicatorBlocks);
    console.newLine();
  }
}

}  // namespace karomatik
