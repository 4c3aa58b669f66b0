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
  [[nodiscard]] Question question() const;
  // The winner of a decided game, 0 for a draw. Requires: decided().
  [[nodiscard]] int winner() const { return decidedWinner(position_); }

  // Takes the answer's step, then the automatic steps after it up to the next question or the
  // end of the game, calling onStep(step) after each step taken (the answered one included).
  // Requires: asks() and isLegal(question(), answer).
  template <typename OnStep = IgnoreSteps>
  void answer(Answer answer, OnStep&& onStep = {}) {
    const TurnStep answered = position_.turn.step;
    applyAnswer(answer);
    onStep(answered);
    advance(onStep);
  }

  // Takes the answer's step alone: the position then stands just after it (a claim made, its
  // squares scored), before the automatic steps that follow. Requires: as answer().
  void applyAnswer(Answer answer);

  // Takes the automatic steps up to the next question or the end of the game, calling
  // onStep(step) after each.
  template <typename OnStep = IgnoreSteps>
  void advance(OnStep&& onStep = {}) {
    for (;;) {
      const TurnStep step = position_.turn.step;
      switch (step) {
        case TurnStep::offerExtra:
        case TurnStep::pick:
        case TurnStep::block:
        case TurnStep::claim:
        case TurnStep::decided:
          return;
        case TurnStep::start:
          position_.turn.step = position_.heldExtra[position_.currentPlayer] != Extra::none
                                    ? TurnStep::offerExtra
                                    : TurnStep::activeExtra;
          break;
        case TurnStep::activeExtra:
          startActiveExtra();
          break;
        case TurnStep::randomFields:
          changeRandomFields();
          break;
        case TurnStep::picksEnded:
          useUpExtra(position_, log_);
          position_.turn.step = TurnStep::fullBoardBeforeMove;
          break;
        case TurnStep::fullBoardBeforeMove:
          after(decideIfBoardFull(position_, log_), TurnStep::claim);
          break;
        case TurnStep::fullBoardAfterClaim:
          after(decideIfBoardFull(position_, log_), TurnStep::pass);
          break;
        case TurnStep::pass:
          passTurn(position_, log_);
          position_.turn.step = TurnStep::award;
          break;
        case TurnStep::award:
          awardExtra(position_, favoured_[position_.currentPlayer], chance_, log_);
          position_.turn.step = TurnStep::start;
          break;
      }
      onStep(step);
    }
  }

 private:
  // The step after one that may decide the game: `next`, or the end.
  void after(Outcome outcome, TurnStep next) {
    position_.turn.step = outcome == Outcome::decided ? TurnStep::decided : next;
  }
  // The active extra's first step: its picks, its block, its random fields, or the move.
  void startActiveExtra();
  void changeRandomFields();

  Position& position_;
  Random& chance_;
  EventLog* log_;
  PerPlayer<bool> favoured_;
};

}  // namespace karomatik
