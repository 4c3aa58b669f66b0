#include "rules/squares.h"

#include <cassert>

namespace karomatik {
namespace {

// Top-left fields of a square lie in rows and columns 1 to 8.
constexpr int kLastTopLeft = kBoardSize - 1;

// The top-left fields of every 2x2 block of the set: a bit survives where the field to its
// right, the one below and the one diagonally below are in the set too. The empty tenth
// column and the empty bits past row 9 keep blocks from leaving the board.
constexpr FieldSet blocksOf(FieldSet set) {
  return set & (set >> 1) & (set >> kRowStride) & (set >> (kRowStride + 1));
}

// The square at `topLeft` turns bright and captures the corner fields inside the board,
// whatever they held.
void scoreSquare(Board& board, Field topLeft, int player) {
  for (const Field field : blockFields(topLeft)) board.set(field, brightField(player));
  const int r = topLeft.row;
  const int c = topLeft.col;
  if (r != 1 && c != 1) board.set({r - 1, c - 1}, darkField(player));
  if (r != kLastTopLeft && c != 1) board.set({r + 2, c - 1}, darkField(player));
  if (r != 1 && c != kLastTopLeft) board.set({r - 1, c + 2}, darkField(player));
  if (r != kLastTopLeft && c != kLastTopLeft) board.set({r + 2, c + 2}, darkField(player));
}

}  // namespace

FieldSet fieldsCompletingSquare(const Board& board, int player) {
  const FieldSet d = board.fieldsHolding(darkField(player));
  const FieldSet e = board.fieldsHolding(kEmpty);
  constexpr int kRight = 1;
  constexpr int kBelow = kRowStride;
  constexpr int kDiagonal = kRowStride + 1;
  // By top-left field: the blocks whose one empty field is the top-left, top-right,
  // bottom-left or bottom-right one and whose other three are his dark fields; each is moved
  // back onto the empty field.
  const FieldSet topLeft = e & (d >> kRight) & (d >> kBelow) & (d >> kDiagonal);
  const FieldSet topRight = d & (e >> kRight) & (d >> kBelow) & (d >> kDiagonal);
  const FieldSet bottomLeft = d & (d >> kRight) & (e >> kBelow) & (d >> kDiagonal);
  const FieldSet bottomRight = d & (d >> kRight) & (d >> kBelow) & (e >> kDiagonal);
  return topLeft | topRight << kRight | bottomLeft << kBelow | bottomRight << kDiagonal;
}

bool isSquare(const Board& board, Field topLeft, int player) {
  assert(topLeft.row >= 1 && topLeft.row <= kLastTopLeft);
  assert(topLeft.col >= 1 && topLeft.col <= kLastTopLeft);
  const FieldSet corner = fieldBit(topLeft);
  const FieldSet block = corner | corner << 1 | corner << kRowStride | corner << (kRowStride + 1);
  return (board.fieldsHolding(darkField(player)) & block) == block;
}

Outcome findSquares(Position& position, EventLog* log) {
  const int p = position.currentPlayer;
  assert(position.targetScore >= 1);
  Board& board = position.board;
  bool found = true;
  while (found) {
    found = false;
    // The scan goes on over the board as each square leaves it: after a square only the
    // blocks after it in scan order are looked at again in this pass.
    FieldSet ahead = kPlayingArea;
    for (;;) {
      const FieldSet blocks = blocksOf(board.fieldsHolding(darkField(p))) & ahead;
      if (blocks == 0) break;
      const int index = lowestField(blocks);
      const Field topLeft = fieldAt(index);
      scoreSquare(board, topLeft, p);
      found = true;
      ahead = kPlayingArea & ~((FieldSet{2} << index) - 1);
      const int score = ++position.scores[p];
      record(log, {EventKind::squareScored, p, topLeft, score});
      if (score == position.targetScore) {
        record(log, {EventKind::gameWon, p, {}, score});
        return Outcome::decided;
      }
      if (score == position.targetScore - 1) record(log, {EventKind::nearWin, p, {}, score});
    }
  }
  record(log, {EventKind::boardRepainted});
  return Outcome::goesOn;
}

}  // namespace karomatik
