// Events as short texts for readable expectations: each names only what its kind promises,
// the player where there is one, the field of claims, changes and squares, and the value of
// changes, squares and extras.
#pragma once

#include <string>
#include <vector>

#include "rules/events.h"

namespace karomatik::testing {

// The name of an event's kind and which of the player, the field and the value it names.
struct EventParts {
  const char* name;
  bool player = false;
  bool field = false;
  bool value = false;
};

[[nodiscard]] inline EventParts partsOf(EventKind kind) {
  switch (kind) {
    case EventKind::fieldClaimed:
      return {.name = "fieldClaimed", .player = true, .field = true};
    case EventKind::fieldChanged:
      return {.name = "fieldChanged", .field = true, .value = true};
    case EventKind::squareScored:
      return {.name = "squareScored", .player = true, .field = true, .value = true};
    case EventKind::nearWin:
      return {.name = "nearWin", .player = true};
    case EventKind::gameWon:
      return {.name = "gameWon", .player = true};
    case EventKind::gameDrawn:
      return {.name = "gameDrawn"};
    case EventKind::boardRepainted:
      return {.name = "boardRepainted"};
    case EventKind::extraAwarded:
      return {.name = "extraAwarded", .player = true, .value = true};
    case EventKind::extraActivated:
      return {.name = "extraActivated", .player = true, .value = true};
    case EventKind::extraUsedUp:
      return {.name = "extraUsedUp", .player = true};
    case EventKind::turnPassed:
      return {.name = "turnPassed", .player = true};
  }
  return {.name = "unknown event"};
}

// For example "fieldClaimed 1 (5,5)", "fieldChanged (2,7) 1", "squareScored 2 (1,1) 3",
// "nearWin 2", "gameWon 1", "gameDrawn", "boardRepainted", "extraAwarded 1 5", "turnPassed 2".
// The text is appended piece by piece (g++ 12 at -O3 warns falsely about string + string).
[[nodiscard]] inline std::string describe(const Event& event) {
  const EventParts parts = partsOf(event.kind);
  std::string text = parts.name;
  if (parts.player) text.append(" ").append(std::to_string(event.player));
  if (parts.field) {
    text.append(" (").append(std::to_string(event.field.row)).append(",");
    text.append(std::to_string(event.field.col)).append(")");
  }
  if (parts.value) text.append(" ").append(std::to_string(event.value));
  return text;
}

[[nodiscard]] inline std::vector<std::string> describe(const EventLog& log) {
  std::vector<std::string> texts;
  texts.reserve(log.size());
  for (const Event& event : log) texts.push_back(describe(event));
  return texts;
}

}  // namespace karomatik::testing
