#include "console/text_screen.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "console/cp437.h"

namespace karomatik {

TextScreen::TextScreen() {
  clearScreen();
}

void TextScreen::clearScreen() {
  cells_.fill(pen(' '));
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

namespace {

// Text is scanned eight bytes at a time, one 64-bit word.
constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// How many bytes at the start of `text` pass `wordPasses` (eight at a time) and then
// `bytePasses` (one at a time, from the first word that failed).
template <typename WordTest, typename ByteTest>
std::size_t passingPrefix(std::string_view text, WordTest wordPasses, ByteTest bytePasses) {
  std::size_t length = 0;
  for (std::uint64_t word = 0; length + sizeof word <= text.size(); length += sizeof word) {
    std::memcpy(&word, text.data() + length, sizeof word);
    if (!wordPasses(word)) break;
  }
  while (length < text.size() && bytePasses(static_cast<unsigned char>(text[length]))) ++length;
  return length;
}

// Whether a byte of `word` is the step-left code.
bool holdsCursorLeft(std::uint64_t word) {
  constexpr std::uint64_t kLefts = kEveryByte * static_cast<unsigned char>(kCursorLeft);
  // A byte of `diff` is zero where `word` holds the step-left code.
  const std::uint64_t diff = word ^ kLefts;
  return ((diff - kEveryByte) & ~diff & kHighBits) != 0;
}

// How many codes at the start of `codes` come before the first step-left code.
std::size_t prefixBeforeCursorLeft(std::string_view codes) {
  return passingPrefix(
      codes, [](std::uint64_t word) { return !holdsCursorLeft(word); },
      [](unsigned char byte) { return byte != kCursorLeft; });
}

// How many bytes at the start of `utf8` are ASCII other than the step-left code: bytes that
// are their own codes and are written as they are.
std::size_t plainPrefix(std::string_view utf8) {
  return passingPrefix(
      utf8, [](std::uint64_t word) { return (word & kHighBits) == 0 && !holdsCursorLeft(word); },
      [](unsigned char byte) { return byte < 0x80 && byte != kCursorLeft; });
}

// Where the code, the first byte of a cell, sits in its word.
constexpr int kCodeShift = std::endian::native == std::endian::little ? 0 : 24;

// Fills `cells` with `codes` in the colours of `pen` (a cell word with code 0), a word a cell,
// which the compiler writes with vector stores.
void fillCells(Cell* cells, std::string_view codes, std::uint32_t pen) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::uint32_t word = pen | std::uint32_t{static_cast<std::uint8_t>(codes[i])}
                                         << kCodeShift;
    std::memcpy(static_cast<void*>(cells + i), &word, sizeof word);
  }
}

}  // namespace

void TextScreen::writeText(std::string_view utf8) {
  // Plain ASCII is written as it stands, in runs; every other character is decoded and put
  // on its own.
  while (!utf8.empty()) {
    const std::size_t plain = plainPrefix(utf8);
    writeRun(utf8.substr(0, plain));
    utf8.remove_prefix(plain);
    if (utf8.empty()) return;
    std::size_t at = 0;
    putCode(nextCp437Code(utf8, at));
    utf8.remove_prefix(at);
  }
}

void TextScreen::writeCodes(std::string_view codes) {
  while (!codes.empty()) {
    const std::size_t run = prefixBeforeCursorLeft(codes);
    writeRun(codes.substr(0, run));
    codes.remove_prefix(run);
    if (!codes.empty()) {
      putCode(static_cast<std::uint8_t>(codes.front()));
      codes.remove_prefix(1);
    }
  }
}

void TextScreen::writeRun(std::string_view codes) {
  const std::uint32_t penWord = cellWord(pen(0));
  while (!codes.empty()) {
    // Codes that land before column 80 go straight into the row; a code in column 80 (which
    // ends the line) goes through putCode.
    const int col = cursorCol_;
    const std::string_view fits = codes.substr(0, static_cast<std::size_t>(kScreenCols - col));
    fillCells(&at(cursorRow_, col), fits, penWord);
    cursorCol_ = col + static_cast<int>(fits.size());
    codes.remove_prefix(fits.size());
    if (!codes.empty()) {
      putCode(static_cast<std::uint8_t>(codes.front()));
      codes.remove_prefix(1);
    }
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
  at(cursorRow_, cursorCol_) = pen(code);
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
  // The new row is blank in the current colours, never blinking.
  Cell blank = pen(' ');
  blank.blink = false;
  std::fill(rowBegin(kScreenRows - 1), rowBegin(kScreenRows), blank);
  ++scrollCount_;
}

void TextScreen::writeNumber(std::string_view format, double value) {
  const std::string number = std::to_string(static_cast<long>(value + (value < 0 ? -0.5 : 0.5)));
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
