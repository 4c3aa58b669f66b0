// A player's answer to the turn machine's question, from his four choices: whether to use the
// held extra, a pick, a block, a claim. The computer's levels, the baseline players and the
// playouts' rule of thumb all answer this way.
#pragma once

#include <optional>

#include "rules/position.h"
#include "rules/question.h"

namespace karomatik {

// `seat`'s answer to a question of `kind` in `position`: yes or no from wantsExtra, a field
// or no (nothing) from choosePick and chooseBlock, the field of chooseClaim.
template <typename Seat>
[[nodiscard]] Answer answerOf(Seat& seat, const Position& position, QuestionKind kind) {
  switch (kind) {
    case QuestionKind::useExtra:
      return seat.wantsExtra(position) ? Answer::yes() : Answer::no();
    case QuestionKind::pick: {
      const std::optional<Field> field = seat.choosePick(position);
      return field ? Answer::at(*field) : Answer::no();
    }
    case QuestionKind::block: {
      const std::optional<Field> field = seat.chooseBlock(position);
      return field ? Answer::at(*field) : Answer::no();
    }
    case QuestionKind::claim:
      break;
  }
  return Answer::at(seat.chooseClaim(position));
}

}  // namespace karomatik
