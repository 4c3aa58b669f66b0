/*
 * Chooses each key from the topic the game now waits on, and counts progress as it does, so every
 * key returned must be pressed before the next is asked for.
 */
#include "support/plain_person.h"

#include "console/keys.h"

namespace karomatik::testing {

std::string Person::nextKey() {
  const GameState& state = game_.state;
  switch (game_.keys.topic()) {
    case HelpTopic::title:
      return " ";
    case HelpTopic::names:
      return nameKey();
    case HelpTopic::target:
      if (state.targetScore < target_) return std::string(keys::kRight);
      return std::string(keys::kEnter);
    case HelpTopic::move:
      if (state.board[cursorField(state)] == kEmpty) return std::string(keys::kEnter);
      // Along the row, and from its end (the wrap) one row down.
      wentDown_ = state.cursorCol == kBoardSize && !wentDown_;
      // On column 9 the flag lets Down through once, then forces Right: taken fields lead from (1,
      // 9) to (2, 9) and on across the wrap, not straight down the column.
      return std::string(wentDown_ ? keys::kDown : keys::kRight);
    case HelpTopic::extraQuestion:
      return "N";
    case HelpTopic::selection:
    case HelpTopic::block:
      return std::string(keys::kEsc);
    case HelpTopic::result:
      ++results_;
      return " ";
  }
  return " ";
}

std::string Person::nameKey() {
  if (results_ >= games_) return std::string(keys::kEsc);
  if (typed_ < name_.size()) return name_.substr(typed_++, 1);
  // Starts the next name entry at the first letter again.
  typed_ = 0;
  return std::string(keys::kEnter);
}

}  // namespace karomatik::testing
