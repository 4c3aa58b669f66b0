// What a rule did, in the order the game changed: the presentation draws from these, and a
// caller that needs no screen (the computer's search) records none.
#pragma once

#include <vector>

#include "rules/field.h"

namespace karomatik {

enum class EventKind {
  fieldClaimed,    // player claimed the empty field
  fieldChanged,    // an extra gave field the cell value `value`
  squareScored,    // player scored the square with top-left field; `value` is his new score
  nearWin,         // player is one square short of the target
  gameWon,         // player won
  gameDrawn,       // the board is full and the scores are equal
  boardRepainted,  // the whole board shows its cell values again
  extraAwarded,    // player now holds extra number `value`
  extraActivated,  // player activated extra number `value`
  extraUsedUp,     // player's active extra is spent
  turnPassed,      // player moves next
};

struct Event {
  EventKind kind = EventKind::boardRepainted;
  int player = 0;
  Field field{};
  int value = 0;
  friend bool operator==(const Event&, const Event&) = default;
};

using EventLog = std::vector<Event>;

// Appends `event` to `log`; nothing when the caller asked for no record (log is null).
inline void record(EventLog* log, Event event) {
  if (log != nullptr) log->push_back(event);
}

}  // namespace karomatik
