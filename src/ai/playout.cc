#include "ai/playout.h"

#include <cassert>
#include <optional>

#include "ai/extra_turn.h"
#include "rules/award.h"
#include "rules/extra_effects.h"
#include "rules/squares.h"
#include "rules/turn.h"

namespace karomatik {
namespace {

// The rule of thumb's picks and blocks: any that the extra may take.
struct QuickChooser {
  Random& random;
  std::optional<Field> choosePick(const Position& position) const {
    return anyPick(position, random);
  }
  std::optional<Field> chooseBlock(const Position& position) const {
    return anyBlock(position, random);
  }
};

// One whole turn from its start; decided when the game ended in it. The rule of thumb uses a
// held extra at once unless `mayActivate` is false.
Outcome playTurn(Position& position, Random& random, bool mayActivate = true) {
  const int player = position.currentPlayer;
  if (mayActivate && position.heldExtra[player] != Extra::none) activateExtra(position, nullptr);
  QuickChooser chooser{random};
  if (useActiveExtra(position, chooser, random) == Outcome::decided) return Outcome::decided;
  if (isBoardFull(position.board)) return Outcome::decided;
  const Field field = quickClaim(position.board, player, random);
  if (claimField(position, field, nullptr) == Outcome::decided) return Outcome::decided;
  if (isBoardFull(position.board)) return Outcome::decided;
  passTurn(position, nullptr);
  awardExtra(position, false, random, nullptr);
  return Outcome::goesOn;
}

int playTurns(Position& position, Random& random, int maxTurns) {
  for (int turn = 0; turn < maxTurns; ++turn) {
    if (playTurn(position, random) == Outcome::decided) return decidedWinner(position);
  }
  return fullBoardWinner(position);
}

}  // namespace

Field anyFieldOf(FieldSet set, Random& random) {
  assert(set != 0);
  for (int skip = drawNumber(random, countFields(set)) - 1; skip > 0; --skip) set &= set - 1;
  return fieldAt(lowestField(set));
}

std::optional<Field> anyPick(const Position& position, Random& random) {
  const FieldSet pickable = position.board.fieldsHolding(pickableValue(position));
  if (pickable == 0) return std::nullopt;
  return anyFieldOf(pickable, random);
}

std::optional<Field> anyBlock(const Position& position, Random& random) {
  const FieldSet blocks = brightBlocks(position.board, position.currentPlayer);
  if (blocks == 0) return std::nullopt;
  return anyFieldOf(blocks, random);
}

Field quickClaim(const Board& board, int player, Random& random) {
  const FieldSet completing = fieldsCompletingSquare(board, player);
  if (completing != 0) return anyFieldOf(completing, random);
  const FieldSet blocking = fieldsCompletingSquare(board, opponentOf(player));
  return anyFieldOf(blocking != 0 ? blocking : board.fieldsHolding(kEmpty), random);
}

int playOut(Position position, Random& random, int maxTurns) {
  return playTurns(position, random, maxTurns);
}

int playOutDeclining(Position position, Random& random, int maxTurns) {
  if (playTurn(position, random, false) == Outcome::decided) return decidedWinner(position);
  return playTurns(position, random, maxTurns - 1);
}

int playOutAfterClaim(Position position, Random& random, int maxTurns) {
  if (isBoardFull(position.board)) return fullBoardWinner(position);
  passTurn(position, nullptr);
  awardExtra(position, false, random, nullptr);
  return playTurns(position, random, maxTurns);
}

}  // namespace karomatik
