// The 80x25 PC colour text screen as an in-memory model: cells, text cursor and colours.
// Every writing rule of the console (wrap at column 80, scrolling, cursor steps) lives here.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace karomatik {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

// Character code that writes nothing and steps the cursor one column left.
inline constexpr char kCursorLeft = '\x1d';

struct Cell {
  std::uint8_t code = ' ';  // code page 437
  std::uint8_t fg = 7;      // 0 to 15
  std::uint8_t bg = 0;      // 0 to 7
  bool blink = false;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A cell as the 32-bit word it is stored in, for comparing and filling runs of cells fast.
[[nodiscard]] inline std::uint32_t cellWord(const Cell& cell) {
  static_assert(sizeof(Cell) == sizeof(std::uint32_t));
  std::uint32_t word = 0;
  std::memcpy(&word, static_cast<const void*>(&cell), sizeof word);
  return word;
}

class TextScreen {
 public:
  TextScreen();

  // All cells become spaces in the current colours; the cursor goes to row 1, column 1.
  void clearScreen();
  // Sets any subset of the colours; a foreground of 16 to 31 is colour fg - 16, blinking.
  // Requires: fg 0..31, bg 0..7, border 0..15.
  void setColor(std::optional<int> fg, std::optional<int> bg = std::nullopt,
                std::optional<int> border = std::nullopt);
  // The foreground alone, as setColor(fg) does; kept apart because fields and texts set it
  // thousands of times a game. Requires: fg 0..31.
  void setForeground(int fg) {
    assert(fg >= 0 && fg <= 31);
    blink_ = fg >= 16;
    fg_ = fg % 16;
  }
  // Rows 1..25, columns 1..80; values outside are clamped so nothing lands off screen.
  void moveCursor(int row, int col);
  // Writes UTF-8 text (converted to code page 437) at the cursor in the current colours.
  void writeText(std::string_view utf8);
  // Writes code page 437 codes at the cursor; code 29 steps the cursor left instead.
  void writeCodes(std::string_view codes);
  // Cursor to column 1 of the next row; on rows 24 and 25 rows 1 to 24 scroll up instead.
  void newLine();
  // Writes `format` with every run of '#' replaced by `value` rounded, right-aligned in the
  // run's width (wider values are written in full).
  void writeNumber(std::string_view format, double value);

  // Puts `cell` at `row`, `col` as it is, the cursor and the pen untouched: for a screen
  // copied cell by cell from another. Requires: fg 0..15, bg 0..7.
  void putCell(int row, int col, const Cell& cell) {
    assert(cell.fg <= 15 && cell.bg <= 7);
    at(row, col) = cell;
  }

  [[nodiscard]] const Cell& cell(int row, int col) const { return cells_[indexOf(row, col)]; }
  // The row as UTF-8 text, all 80 columns.
  [[nodiscard]] std::string rowText(int row) const;
  // Columns `col` to `col + length - 1` of the row as UTF-8 text.
  [[nodiscard]] std::string textAt(int row, int col, int length) const;
  [[nodiscard]] int cursorRow() const { return cursorRow_; }
  [[nodiscard]] int cursorCol() const { return cursorCol_; }
  [[nodiscard]] int foreground() const { return fg_; }
  [[nodiscard]] int background() const { return bg_; }
  [[nodiscard]] bool blinking() const { return blink_; }
  [[nodiscard]] int border() const { return border_; }
  // How many times rows 1 to 24 have scrolled since the screen was made.
  [[nodiscard]] long scrollCount() const { return scrollCount_; }
  // How many times moveCursor was asked for a place off the screen (and clamped).
  [[nodiscard]] long offScreenMoves() const { return offScreenMoves_; }

 private:
  static std::size_t indexOf(int row, int col) {
    assert(row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols);
    return static_cast<std::size_t>((row - 1) * kScreenCols + (col - 1));
  }
  Cell& at(int row, int col) { return cells_[indexOf(row, col)]; }
  // A cell showing `code` in the current colours.
  [[nodiscard]] Cell pen(std::uint8_t code) const {
    return Cell{code, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_), blink_};
  }
  // Writes codes that hold no step-left code.
  void writeRun(std::string_view codes);
  void putCode(std::uint8_t code);
  void scrollUp();

  std::array<Cell, kScreenRows * kScreenCols> cells_{};
  int cursorRow_ = 1;
  int cursorCol_ = 1;
  int fg_ = 7;
  int bg_ = 0;
  bool blink_ = false;
  int border_ = 0;
  long scrollCount_ = 0;
  long offScreenMoves_ = 0;
};

}  // namespace karomatik
