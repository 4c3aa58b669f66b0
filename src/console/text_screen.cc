#include "console/text_screen.h"

#include <algorithm>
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
  if (fg) {
    assert(*fg >= 0 && *fg <= 31);
    blink_ = *fg >= 16;
    fg_ = *fg % 16;
  }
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
  forEachCp437Code(utf8, [this](std::uint8_t code) { putCode(code); });
}

void TextScreen::writeCodes(std::string_view codes) {
  for (const char code : codes) putCode(static_cast<std::uint8_t>(code));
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
