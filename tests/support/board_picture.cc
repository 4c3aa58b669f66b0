/*
 * Converts between boards and text pictures, one symbol per field, row by row. Reading checks the
 * symbols and their count while it fills a board, and writing looks each value up in a table.
 * Normalizing is a reading followed by a writing, so it throws for the same pictures as the
 * reading does.
 */
#include "support/board_picture.h"

#include <cstddef>
#include <stdexcept>

namespace karomatik::testing {
namespace {

// The dots at 3 and 4 are fillers that put 'a' at 5 and 'b' at 6.
constexpr std::string_view kSymbols = ".12..ab";  // indexed by cell value
constexpr int kFieldCount = kBoardSize * kBoardSize;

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

}  // namespace

Board boardFromPicture(std::string_view picture) {
  Board board;
  int count = 0;
  for (const char symbol : picture) {
    if (symbol == ' ' || symbol == '\n') continue;
    const int value = valueOf(symbol);
    if (count >= kFieldCount) throw std::invalid_argument("more than 81 fields");
    // The running count gives the place: count 10 is row 2, column 2.
    board.set(Field{count / kBoardSize + 1, count % kBoardSize + 1}, value);
    ++count;
  }
  if (count != kFieldCount) throw std::invalid_argument("fewer than 81 fields");
  return board;
}

std::string pictureOf(const Board& board) {
  std::string picture;
  picture.reserve(kFieldCount + kBoardSize);
  forEachField([&](Field field) {
    picture += kSymbols[static_cast<std::size_t>(board[field])];
    if (field.col == kBoardSize) picture += '\n';
  });
  return picture;
}

std::string normalizedPicture(std::string_view picture) {
  return pictureOf(boardFromPicture(picture));
}

}  // namespace karomatik::testing
