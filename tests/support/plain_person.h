// A plain person at one seat, for tests of games against the computer: names himself,
// chooses the target, claims the first empty field from the cursor on, declines every extra,
// leaves each result, and ends the program on the name entry after `games` results.
#pragma once

#include <string>

#include "session/session.h"

namespace karomatik::testing {

class Person {
 public:
  Person(const Session& session, int target, int games)
      : game_(session.game()), target_(target), games_(games) {}

  // His next key for the step that waits.
  [[nodiscard]] std::string nextKey();
  [[nodiscard]] int results() const { return results_; }

 private:
  std::string nameKey();

  const Game& game_;
  int target_;
  int games_;
  int results_ = 0;
  std::string name_ = "Anna";
  std::size_t typed_ = 0;
  bool wentDown_ = false;
};

}  // namespace karomatik::testing
