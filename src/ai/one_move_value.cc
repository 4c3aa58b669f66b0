#include "ai/one_move_value.h"

#include <algorithm>

#include "ai/playout.h"
#include "rules/squares.h"
#include "rules/turn.h"

namespace karomatik {
namespace {

// The opponent's next square is nearly as bad as a square of his now; one of one's own that
// waits for the next turn is worth less, as he can block it.
constexpr int kOpponentThreatValue = 700;
constexpr int kOwnThreatValue = 250;
// His fork costs about a square, as only one of its two can be blocked; one's own can still
// be pre-empted by him.
constexpr int kOpponentForkValue = 700;
constexpr int kOwnForkValue = 150;
// Each of his winning squares that is left to block, where more than one cannot be.
constexpr int kWinningThreatValue = 1000;

}  // namespace

FieldSet fieldsMakingFork(const Board& board, int player) {
  const FieldSet dark = board.fieldsHolding(darkField(player));
  const FieldSet empty = board.fieldsHolding(kEmpty);
  FieldSet forks = 0;
  for (FieldSet making = fieldsMakingThreat(board, player); making != 0; making &= making - 1) {
    const FieldSet claimed = making & -making;
    if (countFields(fieldsCompletingBlock(dark | claimed, empty & ~claimed)) >= 2) {
      forks |= claimed;
    }
  }
  return forks;
}

int valueOneMoveDeep(const Position& after, int player, Forks forks) {
  const int opponent = opponentOf(player);
  if (after.scores[player] == after.targetScore) return kWinValue;
  if (isBoardFull(after.board)) {
    const int winner = fullBoardWinner(after);
    return winner == player ? kWinValue : winner == kNoPlayer ? 0 : -kWinValue;
  }
  const int theirThreats = countFields(fieldsCompletingSquare(after.board, opponent));
  // His next claim wins: nearly as bad as a loss (only an extra drawn in between could help).
  const bool theyWinNext = after.scores[opponent] + 1 == after.targetScore;
  if (theirThreats > 0 && theyWinNext) {
    return -kWinValue / 2 - (forks == Forks::seen ? kWinningThreatValue * theirThreats : 0);
  }
  const int ownThreats = countFields(fieldsCompletingSquare(after.board, player));
  int value = kSquareValue * (after.scores[player] - after.scores[opponent]) -
              kOpponentThreatValue * std::min(theirThreats, 2) +
              kOwnThreatValue * std::min(ownThreats, 2);
  if (forks == Forks::seen && theirThreats == 0) {
    if (fieldsMakingFork(after.board, opponent) != 0) {
      if (theyWinNext) return -kWinValue / 4;
      value -= kOpponentForkValue;
    }
    if (fieldsMakingFork(after.board, player) != 0) value += kOwnForkValue;
  }
  return value;
}

}  // namespace karomatik
