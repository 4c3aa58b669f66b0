// A position standing at the question a player is asked: the place from which an answer goes
// on through the turn machine.
#pragma once

#include <cstdint>

#include "rules/position.h"
#include "rules/question.h"

namespace karomatik {

// `position` standing at its question of `kind` (a position made by hand stands at the start
// of a turn): the place from which an answer goes on.
inline Position standingAt(const Position& position, QuestionKind kind) {
  Position asked = position;
  const TurnStep step = kind == QuestionKind::claim      ? TurnStep::claim
                        : kind == QuestionKind::pick     ? TurnStep::pick
                        : kind == QuestionKind::useExtra ? TurnStep::offerExtra
                                                         : TurnStep::block;
  if (asked.turn.step != step) {
    const bool two = position.activeExtra[position.currentPlayer] == Extra::darkenTwoFields;
    asked.turn = {step, static_cast<std::int8_t>(kind == QuestionKind::pick ? (two ? 2 : 1) : 0)};
  }
  return asked;
}

}  // namespace karomatik
