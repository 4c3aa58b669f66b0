// Whole games played straight on the rules by a seeded random pair of players, with every
// extra in play: for the long invariant test and the benchmark.
#pragma once

#include <array>
#include <functional>

#include "rules/events.h"
#include "rules/extra.h"
#include "rules/per_player.h"
#include "rules/position.h"
#include "rules/random.h"

namespace karomatik::testing {

// The steps of the turn machine that changed the game, as the random players meet them.
enum class GameAction {
  activation,     // the held extra became active
  pick,           // a field picked for extra 1, 2 or 3 became the player's
  picksEnded,     // the picks of extra 1, 2 or 3 are over and the extra is spent
  randomFields,   // extra 5 or 6 changed random fields
  blockDarkened,  // extra 8 darkened a bright block
  claim,          // an empty field was claimed
  fullBoard,      // the full-board test decided the game
  turnPassed,     // the turn passed
  award,          // the player to move had his draw for an extra
};

// Called after every action with the position as the action left it and what the rule
// returned (goesOn for the steps that cannot decide).
using ActionCheck = std::function<void(const Position&, GameAction, Outcome)>;

struct RandomGameStats {
  int actions = 0;  // one per GameAction taken; the full-board test counts only when it decides
  int claims = 0;
  std::array<int, kExtraCount> activations{};  // by extra number
  PerPlayer<bool> favoured;
  int winner = 0;          // 0 for a drawn game
  bool fullBoard = false;  // decided on the full board rather than at the target
};

// Plays one game on `position` from startGame to its decision, with the target the position
// holds. `policy` makes the players' choices: whether each is favoured (one in ten), whether
// to use a held extra (half the time), which legal field or block to pick or whether to give
// the pick up (now and then), and which empty field to claim. `chance` is the rules' random
// source. A given `log` holds the events of the latest action (it is cleared before each).
RandomGameStats playRandomGame(Position& position, Random& policy, Random& chance,
                               EventLog* log = nullptr, const ActionCheck& check = {});

}  // namespace karomatik::testing
