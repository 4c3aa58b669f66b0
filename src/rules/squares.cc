#include "rules/squares.h"

#include <cassert>

namespace karomatik {
namespace {

// Top-left fields of a square lie in rows and columns 1 to 8.
constexpr int kLastTopLeft = kBoardSize - 1;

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
  return fieldsCompletingBlock(board.darkFields(player), board.fieldsHolding(kEmpty));
}

bool isSquare(const Board& board, Field topLeft, int player) {
  assert(topLeft.row >= 1 && topLeft.row <= kLastTopLeft);
  assert(topLeft.col >= 1 && topLeft.col <= kLastTopLeft);
  const FieldSet corner = fieldBit(topLeft);
  const FieldSet block = corner | corner << 1 | corner << kRowStride | corner << (kRowStride + 1);
  return (board.darkFields(player) & block) == block;
}

Outcome scoreSquares(Position& position, EventLog* log) {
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
      const FieldSet blocks = blocksOf(board.darkFields(p)) & ahead;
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
