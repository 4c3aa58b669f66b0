#include "rules/turn_machine.h"

namespace karomatik {

Question TurnMachine::question() const {
  const Position& p = position_;
  Question question{asked(), p.currentPlayer};
  switch (question.kind) {
    case QuestionKind::useExtra:
      break;
    case QuestionKind::pick:
      question.fields = p.board.fieldsHolding(pickableValue(p));
      question.required = p.activeExtra[p.currentPlayer] == Extra::darkenTwoFields ? 2 : 1;
      question.left = p.turn.picksLeft;
      break;
    case QuestionKind::block:
      question.fields = brightBlocks(p.board, p.currentPlayer);
      break;
    case QuestionKind::claim:
      question.fields = p.board.fieldsHolding(kEmpty);
      break;
  }
  return question;
}

void TurnMachine::applyAnswer(Answer answer) {
  assert(isLegal(question(), answer));
  Position& p = position_;
  const bool given = answer.kind == Answer::Kind::field;
  switch (p.turn.step) {
    case TurnStep::offerExtra:
      if (answer.kind == Answer::Kind::yes) activateExtra(p, log_);
      p.turn.step = TurnStep::activeExtra;
      return;
    case TurnStep::pick:
      if (!given) {
        p.turn.step = TurnStep::picksEnded;
        return;
      }
      --p.turn.picksLeft;
      after(takePickedField(p, answer.field, log_),
            p.turn.picksLeft > 0 ? TurnStep::pick : TurnStep::picksEnded);
      return;
    case TurnStep::block:
      if (!given) {
        p.turn.step = TurnStep::fullBoardBeforeMove;
        return;
      }
      after(darkenBrightSquare(p, answer.field, log_), TurnStep::fullBoardBeforeMove);
      return;
    case TurnStep::claim:
      after(claimField(p, answer.field, log_), TurnStep::fullBoardAfterClaim);
      return;
    default:
      assert(false);
  }
}

void TurnMachine::startActiveExtra() {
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
