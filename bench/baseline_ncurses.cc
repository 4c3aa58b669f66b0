// The yardstick for the terminal benchmarks: a bare ncurses program of our own that draws one
// full 80x25 screen like the game's board screen and moves a yellow 3-cell cursor over a 9x9
// grid of fields with the cursor keys, as the game's cursor does. 'h' puts the cursor back on
// the top-left field, as the start of a turn does; 'q' ends it.
#include <curses.h>

#include <clocale>
#include <cstdio>

namespace {

constexpr int kFields = 9;
constexpr short kPairFrame = 1;   // light grey on blue
constexpr short kPairField = 2;   // blue on blue: an empty field
constexpr short kPairCursor = 3;  // yellow on blue: the cursor

constexpr const char* kTopLine = "  ╔═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╗";
constexpr const char* kFieldLine = "  ║   │   │   │   │   │   │   │   │   ║";
constexpr const char* kSeparatorLine = "  ╟───┼───┼───┼───┼───┼───┼───┼───┼───╢";
constexpr const char* kBottomLine = "  ╚═══╧═══╧═══╧═══╧═══╧═══╧═══╧═══╧═══╝";

// Screen position (0-based, as ncurses counts) of field (row, col), both 1 to 9.
int screenRow(int row) {
  return 2 * row + 2;
}
int screenCol(int col) {
  return 4 * col - 1;
}

void paintField(int row, int col, short pair) {
  attrset(COLOR_PAIR(pair) | (pair == kPairCursor && COLORS < 16 ? A_BOLD : A_NORMAL));
  mvaddstr(screenRow(row), screenCol(col), "███");
}

// Fills every cell of the 80x25 screen: a title, the board frame, the fields, side texts.
void drawScreen() {
  bkgdset(' ' | COLOR_PAIR(kPairFrame));
  erase();
  attrset(COLOR_PAIR(kPairFrame));
  mvaddstr(0, 0, "    Messlatte  fuer die Terminal-Messungen");
  for (int line = 3; line <= 21; ++line) {
    const char* text = line == 3    ? kTopLine
                       : line == 21 ? kBottomLine
                       : line % 2   ? kSeparatorLine
                                    : kFieldLine;
    mvaddstr(line, 0, text);
  }
  mvaddstr(4, 42, "Spieler 1 :  0");
  mvaddstr(9, 42, "Spieler 2 :  0");
  mvaddstr(24, 0, " q beendet die Messlatte.");
  for (int row = 1; row <= kFields; ++row) {
    for (int col = 1; col <= kFields; ++col) paintField(row, col, kPairField);
  }
}

// One step on the grid, wrapping around within the row or column.
int wrap(int value) {
  return value < 1 ? kFields : value > kFields ? 1 : value;
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  if (initscr() == nullptr) {
    std::fputs("baseline_ncurses: cannot start the terminal\n", stderr);
    return 1;
  }
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  curs_set(0);
  start_color();
  init_pair(kPairFrame, COLOR_WHITE, COLOR_BLUE);
  init_pair(kPairField, COLOR_BLUE, COLOR_BLUE);
  // Bright yellow is colour 11 where the terminal has 16 colours, else bold yellow.
  init_pair(kPairCursor, static_cast<short>(COLORS >= 16 ? COLOR_YELLOW + 8 : COLOR_YELLOW),
            COLOR_BLUE);

  drawScreen();
  int row = 1;
  int col = 1;
  paintField(row, col, kPairCursor);
  for (;;) {
    refresh();
    const int key = getch();  // blocks in the kernel until a key comes
    if (key == 'q' || key == ERR) break;
    int nextRow = row;
    int nextCol = col;
    if (key == KEY_LEFT) nextCol = wrap(col - 1);
    if (key == KEY_RIGHT) nextCol = wrap(col + 1);
    if (key == KEY_UP) nextRow = wrap(row - 1);
    if (key == KEY_DOWN) nextRow = wrap(row + 1);
    if (key == 'h') nextRow = nextCol = 1;
    if (nextRow == row && nextCol == col) continue;
    paintField(row, col, kPairField);
    row = nextRow;
    col = nextCol;
    paintField(row, col, kPairCursor);
  }
  endwin();
  return 0;
}
