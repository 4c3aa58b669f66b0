// Events as short texts for readable expectations: each names only what its kind promises,
// the player where there is one, the field of claims, changes and squares, and the value of
// changes, squares and extras.
#pragma once

#include <string>
#include <vector>

#include "rules/events.h"

namespace karomatik::testing {

// For example "fieldClaimed 1 (5,5)", "fieldChanged (2,7) 1", "squareScored 2 (1,1) 3",
// "nearWin 2", "gameWon 1", "gameDrawn", "boardRepainted", "extraAwarded 1 5", "turnPassed 2".
[[nodiscard]] inline std::string describe(const Event& event) {
  const auto player = [&] { return " " + std::to_string(event.player); };
  const auto field = [&] {
    return " (" + std::to_string(event.field.row) + "," + std::to_string(event.field.col) + ")";
  };
  const auto value = [&] { return " " + std::to_string(event.value); };
  switch (event.kind) {
    case EventKind::fieldClaimed:
      return "fieldClaimed" + player() + field();
    case EventKind::fieldChanged:
      return "fieldChanged" + field() + value();
    case EventKind::squareScored:
      return "squareScored" + player() + field() + value();
    case EventKind::nearWin:
      return "nearWin" + player();
    case EventKind::gameWon:
      return "gameWon" + player();
    case EventKind::gameDrawn:
      return "gameDrawn";
    case EventKind::boardRepainted:
      return "boardRepainted";
    case EventKind::extraAwarded:
      return "extraAwarded" + player() + value();
    case EventKind::extraActivated:
      return "extraActivated" + player() + value();
    case EventKind::extraUsedUp:
      return "extraUsedUp" + player();
    case EventKind::turnPassed:
      return "turnPassed" + player();
  }
  return "unknown event";
}

[[nodiscard]] inline std::vector<std::string> describe(const EventLog& log) {
  std::vector<std::string> texts;
  texts.reserve(log.size());
  for (const Event& event : log) texts.push_back(describe(event));
  return texts;
}

}  // namespace karomatik::testing
