#include "rules/extra_effects.h"

#include <algorithm>
#include <cassert>

#include "rules/squares.h"

namespace karomatik {
namespace {

constexpr int kMostTaken = 4;
constexpr int kMostInverted = 10;

// A field of the whole board, each equally likely: the column is drawn first, then the row.
Field drawField(Random& random) {
  const int col = drawNumber(random, kBoardSize);
  const int row = drawNumber(random, kBoardSize);
  return Field{row, col};
}

// The same field of the other player: 1 and 2 swap, 5 and 6 swap.
int invertedValue(int value) {
  return value <= 2 ? 3 - value : 11 - value;
}

void changeField(Position& position, Field field, int value, EventLog* log) {
  position.board.set(field, value);
  record(log, {EventKind::fieldChanged, position.currentPlayer, field, value});
}

// The end of every extra that changed fields at random or in a block: the board is shown as
// it is now, the extra is spent, then squares are scored.
Outcome finishBoardExtra(Position& position, EventLog* log) {
  record(log, {EventKind::boardRepainted});
  useUpExtra(position, log);
  return findSquares(position, log);
}

}  // namespace

void activateExtra(Position& position, EventLog* log) {
  const int player = position.currentPlayer;
  assert(position.heldExtra[player] != Extra::none);
  position.activeExtra[player] = position.heldExtra[player];
  position.heldExtra[player] = Extra::none;
  record(log, {EventKind::extraActivated, player, {}, extraNumber(position.activeExtra[player])});
}

void useUpExtra(Position& position, EventLog* log) {
  position.activeExtra[position.currentPlayer] = Extra::none;
  record(log, {EventKind::extraUsedUp, position.currentPlayer});
}

int pickableValue(const Position& position) {
  const int player = position.currentPlayer;
  const Extra active = position.activeExtra[player];
  assert(active == Extra::darkenOneField || active == Extra::darkenTwoFields ||
         active == Extra::takeOpponentField);
  return active == Extra::takeOpponentField ? darkField(opponentOf(player)) : brightField(player);
}

Outcome takePickedField(Position& position, Field field, EventLog* log) {
  assert(position.board[field] == pickableValue(position));
  changeField(position, field, darkField(position.currentPlayer), log);
  return findSquares(position, log);
}

Outcome takeRandomFields(Position& position, Random& random, EventLog* log) {
  const int player = position.currentPlayer;
  const int theirs = darkField(opponentOf(player));
  const int count = std::min(kMostTaken, countFields(position.board.fieldsHolding(theirs)));
  // A taken field no longer holds the opponent's value, so each draw that is kept is new; the
  // count guarantees that a field to take is always left.
  for (int taken = 0; taken < count; ++taken) {
    Field field = drawField(random);
    while (position.board[field] != theirs) field = drawField(random);
    changeField(position, field, darkField(player), log);
  }
  return finishBoardExtra(position, log);
}

Outcome invertRandomFields(Position& position, Random& random, EventLog* log) {
  const int count = std::min(kMostInverted, countFields(position.board.occupied()));
  // A field inverted twice would go back to its owner, so a field once picked is drawn again.
  FieldSet picked = 0;
  for (int inverted = 0; inverted < count;) {
    const Field field = drawField(random);
    const int value = position.board[field];
    if (value == kEmpty) continue;
    const FieldSet bit = fieldBit(field);
    if ((picked & bit) != 0) continue;
    changeField(position, field, invertedValue(value), log);
    picked |= bit;
    ++inverted;
  }
  return finishBoardExtra(position, log);
}

FieldSet brightBlocks(const Board& board, int player) {
  return blocksOf(board.fieldsHolding(brightField(player)));
}

bool isBrightBlock(const Position& position, Field topLeft) {
  const int bright = brightField(position.currentPlayer);
  const auto fields = blockFields(topLeft);
  return std::all_of(fields.begin(), fields.end(),
                     [&](Field field) { return position.board[field] == bright; });
}

Outcome darkenBrightSquare(Position& position, Field topLeft, EventLog* log) {
  assert(isBrightBlock(position, topLeft));
  for (const Field field : blockFields(topLeft)) {
    changeField(position, field, darkField(position.currentPlayer), log);
  }
  return finishBoardExtra(position, log);
}

}  // namespace karomatik
