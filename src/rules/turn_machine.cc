/*
 * Runs the active extra that changes random fields and sets the step after it.
 */
#include "rules/turn_machine.h"

namespace karomatik {

void TurnMachine::changeRandomFields() {
  Position& p = position_;
  // startExtraEffect leads here for two extras only, so the other case is invertRandomFields.
  const Outcome outcome = p.activeExtra[p.currentPlayer] == Extra::takeRandomFields
                              ? takeRandomFields(p, chance_, log_)
                              : invertRandomFields(p, chance_, log_);
  after(outcome, TurnStep::fullBoardBeforeMove);
}

}  // namespace karomatik
