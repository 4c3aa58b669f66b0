#include "console/text_screen.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "console/cp437.h"

namespace karomatik {

TextScreen::TextScreen() {
  clearScreen();
}

Cell& TextScreen::at(int row, int col) {
  return cells_[static_cast<std::size_t>((row - 1) * kScreenCols + (col - 1))];
}

const Cell& TextScreen::cell(int row, int col) const {
  assert(row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols);
  return cells_[static_cast<std::size_t>((row - 1) * kScreenCols + (col - 1))];
}

void TextScreen::clearScreen() {
  const Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_), blink_};
  cells_.fill(blank);
  cursorRow_ = 1;
  cursorCol_ = 1;
}

void TextScreen::setColor(std::optional<int> fg, std::optional<int> bg, std::optional<int> border) {
  if (fg) setForeground(*fg);
  if (bg) {
    assert(*bg >= 0 && *bg <= 7);
    bg_ = *bg % 8;
  }
  if (border) {
    assert(*border >= 0 && *border <= 15);
    border_ = *border % 16;
  }
}

void TextScreen::moveCursor(int row, int col) {
  if (row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) ++offScreenMoves_;
  cursorRow_ = std::clamp(row, 1, kScreenRows);
  cursorCol_ = std::clamp(col, 1, kScreenCols);
}

void TextScreen::writeText(std::string_view utf8) {
  // Decoded in pieces on the stack and written as runs: the board alone is redrawn after
  // every move.
  std::array<char, 128> codes;
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t used = 0;
    while (at < utf8.size() && used < codes.size()) {
      codes[used++] = static_cast<char>(nextCp437Code(utf8, at));
    }
    writeCodes({codes.data(), used});
  }
}

void TextScreen::writeCodes(std::string_view codes) {
  const Cell pen{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_), blink_};
  std::size_t next = 0;
  while (next < codes.size()) {
    // Codes that land before column 80 go straight into the row; a code in column 80 (which
    // ends the line) and the step-left code go through putCode.
    const int col = cursorCol_;
    Cell* const run = &at(cursorRow_, col);
    const std::size_t room = std::min(codes.size() - next, std::size_t(kScreenCols - col));
    std::size_t length = 0;
    while (length < room && codes[next + length] != kCursorLeft) {
      Cell cell = pen;
      cell.code = static_cast<std::uint8_t>(codes[next + length]);
      run[length++] = cell;
    }
    cursorCol_ = col + static_cast<int>(length);
    next += length;
    if (next < codes.size()) putCode(static_cast<std::uint8_t>(codes[next++]));
  }
}

void TextScreen::putCode(std::uint8_t code) {
  if (code == static_cast<std::uint8_t>(kCursorLeft)) {
    if (cursorCol_ > 1) {
      --cursorCol_;
    } else if (cursorRow_ > 1) {
      --cursorRow_;
      cursorCol_ = kScreenCols;
    }
    return;
  }
  at(cursorRow_, cursorCol_) =
      Cell{code, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_), blink_};
  if (cursorCol_ == kScreenCols) {
    newLine();
  } else {
    ++cursorCol_;
  }
}

void TextScreen::newLine() {
  cursorCol_ = 1;
  if (cursorRow_ >= kScreenRows - 1) {
    // Like the PC console's teletype output: the bottom row stays, rows 1 to 24 move up.
    scrollUp();
    cursorRow_ = kScreenRows - 1;
  } else {
    ++cursorRow_;
  }
}

void TextScreen::scrollUp() {
  const auto rowBegin = [this](int row) {
    return cells_.begin() + static_cast<std::ptrdiff_t>((row - 1) * kScreenCols);
  };
  std::copy(rowBegin(2), rowBegin(kScreenRows), rowBegin(1));
  const Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_), false};
  std::fill(rowBegin(kScreenRows - 1), rowBegin(kScreenRows), blank);
  ++scrollCount_;
}

void TextScreen::writeNumber(std::string_view format, double value) {
  const std::string number = std::to_string(std::lround(value));
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    if (format[i] != '#') {
      out += format[i++];
      continue;
    }
    std::size_t width = 0;
    while (i < format.size() && format[i] == '#') {
      ++width;
      ++i;
    }
    if (number.size() < width) out.append(width - number.size(), ' ');
    out += number;
  }
  writeText(out);
}

std::string TextScreen::textAt(int row, int col, int length) const {
  std::string out;
  for (int c = col; c < col + length && c <= kScreenCols; ++c) {
    appendUtf8(out, cp437ToUnicode(cell(row, c).code));
  }
  return out;
}

std::string TextScreen::rowText(int row) const {
  return textAt(row, 1, kScreenCols);
}

}  // namespace karomatik
