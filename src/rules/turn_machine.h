// The whole turn in one place, for every caller: the session, the computer's search and its
// games, the tests. The machine takes the turn's automatic steps by itself and stops at each
// question to the current player; an answer takes the game on to the next question or to its
// end. Its draws (the awards, extras 5 and 6) come from the game's random source in the order
// of the turn: the offer, the active extra, the full board, the claim, the full board, the
// change of turn, the award.
#pragma once

#include <cassert>

#include "rules/award.h"
#include "rules/events.h"
#include "rules/extra_effects.h"
#include "rules/per_player.h"
#include "rules/position.h"
#include "rules/question.h"
#include "rules/random.h"
#include "rules/turn.h"

namespace karomatik {

// A step watcher that watches nothing: the default, at no cost.
struct IgnoreSteps {
  constexpr void operator()(TurnStep /*done*/) const {}
};

// Where `position` stands decides what the machine does next (Position::turn), so a copied
// position goes on from the same place. The machine holds references only: it is cheap to make
// for each call.
class TurnMachine {
 public:
  // Drives `position` with draws from `chance`, recording events into `log` when given; a
  // `favoured` player draws his awards among the extras 1 to 6 (awardExtra).
  TurnMachine(Position& position, Random& chance, EventLog* log = nullptr,
              PerPlayer<bool> favoured = {})
      : position_(position), chance_(chance), log_(log), favoured_(favoured) {}

  // A new game (startGame: the target stays), taken to its first question.
  template <typename OnStep = IgnoreSteps>
  void startGame(OnStep&& onStep = {}) {
    karomatik::startGame(position_);
    advance(onStep);
  }

  [[nodiscard]] bool decided() const { return position_.turn.step == TurnStep::decided; }
  // Whether the game waits for an answer.
  [[nodiscard]] bool asks() const {
    const TurnStep step = position_.turn.step;
    return step == TurnStep::offerExtra || step == TurnStep::pick || step == TurnStep::block ||
           step == TurnStep::claim;
  }
  // The kind of question asked. Requires: asks().
  [[nodiscard]] QuestionKind asked() const {
    assert(asks());
    switch (position_.turn.step) {
      case TurnStep::offerExtra:
        return QuestionKind::useExtra;
      case TurnStep::pick:
        return QuestionKind::pick;
      case TurnStep::block:
        return QuestionKind::block;
      default:
        return QuestionKind::claim;
    }
  }
  // The question asked, with the fields that answer it. Requires: asks().
  [[nodiscard]] Question question() const {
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
  // The winner of a decided game, kNoPlayer for a draw. Requires: decided().
  [[nodiscard]] int winner() const { return decidedWinner(position_); }

  // Takes the answer's step, then the automatic steps after it up to the next question or the
  // end of the game, calling onStep(step) after each step taken (the answered one included).
  // Requires: asks() and isLegal(question(), answer).
  template <typename OnStep = IgnoreSteps>
  void answer(Answer answer, OnStep&& onStep = {}) {
    const TurnStep answered = position_.turn.step;
    applyAnswer(answer);
    onStep(answered);
    // Straight on to the step that follows the answer, without a dispatch on it.
    switch (position_.turn.step) {
      case TurnStep::fullBoardAfterClaim:
        fromFullBoardAfterClaim(onStep);
        return;
      case TurnStep::activeExtra:
        fromActiveExtra(onStep);
        return;
      default:
        advance(onStep);
        return;
    }
  }

  // Takes the answer's step alone: the position then stands just after it (a claim made, its
  // squares scored), before the automatic steps that follow. Requires: as answer().
  void applyAnswer(Answer answer) {
    assert(isLegal(question(), answer));
    Position& p = position_;
    switch (p.turn.step) {
      case TurnStep::claim:
        after(claimField(p, answer.field, log_), TurnStep::fullBoardAfterClaim);
        return;
      case TurnStep::offerExtra:
        if (answer.kind == Answer::Kind::yes) activateExtra(p, log_);
        p.turn.step = TurnStep::activeExtra;
        return;
      default:
        applyExtraAnswer(answer);
        return;
    }
  }

  // Takes the automatic steps up to the next question or the end of the game, calling
  // onStep(step) after each.
  template <typename OnStep = IgnoreSteps>
  void advance(OnStep&& onStep = {}) {
    switch (position_.turn.step) {
      case TurnStep::offerExtra:
      case TurnStep::pick:
      case TurnStep::block:
      case TurnStep::claim:
      case TurnStep::decided:
        return;
      case TurnStep::fullBoardAfterClaim:
        fromFullBoardAfterClaim(onStep);
        return;
      case TurnStep::pass:
        fromPass(onStep);
        return;
      case TurnStep::award:
        fromAward(onStep);
        return;
      case TurnStep::start:
        fromStart(onStep);
        return;
      case TurnStep::activeExtra:
        fromActiveExtra(onStep);
        return;
      case TurnStep::randomFields:
        fromRandomFields(onStep);
        return;
      case TurnStep::picksEnded:
        fromPicksEnded(onStep);
        return;
      case TurnStep::fullBoardBeforeMove:
        fromFullBoardBeforeMove(onStep);
        return;
    }
  }

 private:
  // The automatic steps in the order of the turn, each taken and then the one after it, up to
  // the next question or the end: a playout runs through them with no dispatch between.
  template <typename OnStep>
  void fromFullBoardAfterClaim(OnStep& onStep) {
    after(testFullBoard(), TurnStep::pass);
    onStep(TurnStep::fullBoardAfterClaim);
    if (!decided()) fromPass(onStep);
  }
  template <typename OnStep>
  void fromPass(OnStep& onStep) {
    passTurn(position_, log_);
    position_.turn.step = TurnStep::award;
    onStep(TurnStep::pass);
    fromAward(onStep);
  }
  template <typename OnStep>
  void fromAward(OnStep& onStep) {
    awardExtra(position_, favoured_[position_.currentPlayer], chance_, log_);
    position_.turn.step = TurnStep::start;
    onStep(TurnStep::award);
    fromStart(onStep);
  }
  template <typename OnStep>
  void fromStart(OnStep& onStep) {
    const bool held = position_.heldExtra[position_.currentPlayer] != Extra::none;
    position_.turn.step = held ? TurnStep::offerExtra : TurnStep::activeExtra;
    onStep(TurnStep::start);
    if (!held) fromActiveExtra(onStep);
  }
  template <typename OnStep>
  void fromActiveExtra(OnStep& onStep) {
    if (position_.activeExtra[position_.currentPlayer] == Extra::none) {
      position_.turn.step = TurnStep::fullBoardBeforeMove;
      onStep(TurnStep::activeExtra);
      fromFullBoardBeforeMove(onStep);
      return;
    }
    startExtraEffect();
    onStep(TurnStep::activeExtra);
    if (position_.turn.step == TurnStep::randomFields) {
      fromRandomFields(onStep);
    } else if (position_.turn.step == TurnStep::fullBoardBeforeMove) {
      fromFullBoardBeforeMove(onStep);
    }
  }
  template <typename OnStep>
  void fromRandomFields(OnStep& onStep) {
    changeRandomFields();
    onStep(TurnStep::randomFields);
    if (!decided()) fromFullBoardBeforeMove(onStep);
  }
  template <typename OnStep>
  void fromPicksEnded(OnStep& onStep) {
    useUpExtra(position_, log_);
    position_.turn.step = TurnStep::fullBoardBeforeMove;
    onStep(TurnStep::picksEnded);
    fromFullBoardBeforeMove(onStep);
  }
  template <typename OnStep>
  void fromFullBoardBeforeMove(OnStep& onStep) {
    after(testFullBoard(), TurnStep::claim);
    onStep(TurnStep::fullBoardBeforeMove);
  }

  // decideIfBoardFull, with the common case, a board with room, decided here.
  Outcome testFullBoard() {
    if (!isBoardFull(position_.board)) return Outcome::goesOn;
    return decideIfBoardFull(position_, log_);
  }
  // The step after one that may decide the game: `next`, or the end.
  void after(Outcome outcome, TurnStep next) {
    position_.turn.step = outcome == Outcome::decided ? TurnStep::decided : next;
  }
  // The answer to a pick or a block.
  void applyExtraAnswer(Answer answer);
  // The active extra's first step: its picks, its block, its random fields, or the move.
  void startExtraEffect();
  void changeRandomFields();

  Position& position_;
  Random& chance_;
  EventLog* log_;
  PerPlayer<bool> favoured_;
};

inline void TurnMachine::applyExtraAnswer(Answer answer) {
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

inline void TurnMachine::startExtraEffect() {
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

}  // namespace karomatik
