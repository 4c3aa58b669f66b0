#include "extras/random_fields.h"

#include <algorithm>
#include <vector>

#include "board/board_paint.h"
#include "console/random_draw.h"
#include "scoring/squares.h"

namespace karomatik {
namespace {

constexpr int kMostRecoloured = 4;
constexpr int kMostInverted = 10;

// A field of the whole board, each equally likely: the column is drawn first, then the row.
Field drawField(Console& console) {
  const int col = drawNumber(console, kBoardSize);
  const int row = drawNumber(console, kBoardSize);
  return Field{row, col};
}

template <typename Test>
int countFields(const Board& board, Test&& test) {
  int count = 0;
  forEachField([&](Field field) {
    if (test(board[field])) ++count;
  });
  return count;
}

// The same field of the other player: 1 and 2 swap, 5 and 6 swap.
int invertedValue(int value) {
  return value <= 2 ? 3 - value : 11 - value;
}

// The board is shown before scoring, which repaints it once more.
void finishRandomExtra(Game& game) {
  repaintBoard(game);
  game.state.activeExtra[game.state.currentPlayer] = 0;
  findSquares(game);
}

}  // namespace

void recolourRandomFields(Game& game) {
  const int player = game.state.currentPlayer;
  const int theirs = darkField(opponentOf(player));
  const int count =
      std::min(kMostRecoloured, countFields(game.board, [theirs](int v) { return v == theirs; }));
  // A taken field no longer holds the opponent's value, so each draw that is kept is new; the
  // count guarantees that a field to take is always left.
  for (int taken = 0; taken < count; ++taken) {
    Field field = drawField(game.console);
    while (game.board[field] != theirs) field = drawField(game.console);
    game.board[field] = darkField(player);
  }
  finishRandomExtra(game);
}

void invertRandomFields(Game& game) {
  const int count =
      std::min(kMostInverted, countFields(game.board, [](int v) { return v != kEmpty; }));
  // A field inverted twice would go back to its owner, so a field once picked is drawn again.
  std::vector<Field> pickedFields;
  while (static_cast<int>(pickedFields.size()) < count) {
    const Field field = drawField(game.console);
    if (game.board[field] == kEmpty) continue;
    if (std::find(pickedFields.begin(), pickedFields.end(), field) != pickedFields.end()) continue;
    game.board[field] = invertedValue(game.board[field]);
    pickedFields.push_back(field);
  }
  finishRandomExtra(game);
}

}  // namespace karomatik
