#include "support/board_builder.h"

#include <stdexcept>

#include "board/board_paint.h"

namespace karomatik::testing {
namespace {

constexpr std::string_view kSymbols = ".12..ab";  // indexed by cell value
constexpr std::uint8_t kFullBlock = 219;

int valueOf(char symbol) {
  switch (symbol) {
    case '.':
      return kEmpty;
    case '1':
      return darkField(1);
    case '2':
      return darkField(2);
    case 'a':
      return brightField(1);
    case 'b':
      return brightField(2);
    default:
      throw std::invalid_argument(std::string("unknown board symbol '") + symbol + "'");
  }
}

char symbolOfColor(int color) {
  switch (color) {
    case 1:
      return '.';
    case 2:
      return '1';
    case 4:
      return '2';
    case 10:
      return 'a';
    case 12:
      return 'b';
    case kHighlightColor:
      return 'y';
    default:
      return '?';
  }
}

}  // namespace

Board boardFromPicture(std::string_view picture) {
  Board board;
  int count = 0;
  for (const char symbol : picture) {
    if (symbol == ' ' || symbol == '\n') continue;
    const int value = valueOf(symbol);
    if (count >= kBoardSize * kBoardSize) throw std::invalid_argument("more than 81 fields");
    board[Field{count / kBoardSize + 1, count % kBoardSize + 1}] = value;
    ++count;
  }
  if (count != kBoardSize * kBoardSize) throw std::invalid_argument("fewer than 81 fields");
  return board;
}

std::string pictureOf(const Board& board) {
  std::string picture;
  forEachField([&](Field field) {
    picture += kSymbols[static_cast<std::size_t>(board[field])];
    if (field.col == kBoardSize) picture += '\n';
  });
  return picture;
}

std::string withHighlight(std::string picture, Field field) {
  // Each line of the picture is nine symbols and its line end.
  picture[static_cast<std::size_t>((field.row - 1) * (kBoardSize + 1) + field.col - 1)] = 'y';
  return picture;
}

std::string normalizedPicture(std::string_view picture) {
  return pictureOf(boardFromPicture(picture));
}

std::string pictureOnScreen(const TextScreen& screen) {
  std::string picture;
  forEachField([&](Field field) {
    const int row = fieldScreenRow(field);
    const int col = fieldScreenCol(field);
    char symbol = '?';
    const Cell& first = screen.cell(row, col);
    bool same = true;
    for (int i = 1; i < 3; ++i) same = same && screen.cell(row, col + i) == first;
    if (same && first.code == ' ') symbol = '.';
    if (same && first.code == kFullBlock) symbol = symbolOfColor(first.fg);
    picture += symbol;
    if (field.col == kBoardSize) picture += '\n';
  });
  return picture;
}

}  // namespace karomatik::testing
