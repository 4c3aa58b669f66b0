#include "rules/turn_machine.h"

namespace karomatik {

void TurnMachine::applyExtraAnswer(Answer answer) {
  Position& p = position_;
  const bool given = answer.kind == Answer::Kind::field;
  if (p.turn.step == TurnStep::block) {
    if (!given) {
      p.turn.step = TurnStep::fullBoardBeforeMove;
      return;
    }
    after(darkenBrightSquare(p, answer.field, log_), TurnStep::fullBoardBeforeMove);
    return;
  }
  assert(p.turn.step == TurnStep::pick);
  if (!given) {
    p.turn.step = TurnStep::picksEnded;
    return;
  }
  --p.turn.picksLeft;
  after(takePickedField(p, answer.field, log_),
        p.turn.picksLeft > 0 ? TurnStep::pick : TurnStep::picksEnded);
}

void TurnMachine::startExtraEffect() {
  Position& p = position_;
  TurnStage& turn = p.turn;
  switch (p.activeExtra[p.currentPlayer]) {
    case Extra::darkenOneField:
    case Extra::takeOpponentField:
      turn = {TurnStep::pick, 1};
      return;
    case Extra::darkenTwoFields:
      turn = {TurnStep::pick, 2};
      return;
    case Extra::takeRandomFields:
    case Extra::invertRandomFields:
      turn.step = TurnStep::randomFields;
      return;
    case Extra::darkenSquare:
      turn.step = TurnStep::block;
      return;
    case Extra::none:
    case Extra::twoMoves:  // acts when the turn passes
    case Extra::shiftRow:  // does nothing
      turn.step = TurnStep::fullBoardBeforeMove;
      return;
  }
}

void TurnMachine::changeRandomFields() {
  Position& p = position_;
  const Outcome outcome = p.activeExtra[p.currentPlayer] == Extra::takeRandomFields
                              ? takeRandomFields(p, chance_, log_)
                              : invertRandomFields(p, chance_, log_);
  after(outcome, TurnStep::fullBoardBeforeMove);
}

}  // namespace karomatik
