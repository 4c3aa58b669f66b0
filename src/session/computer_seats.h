// The seats the computer plays: it makes their keys from what a person at the screen sees,
// planned one turn (or one screen) at a time, each key with the pause before it.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "ai/computer_player.h"
#include "rules/per_player.h"
#include "rules/random.h"
#include "session/game.h"

namespace karomatik {

// One key of the computer and how long after the key before it it is pressed.
struct PlannedKey {
  std::chrono::milliseconds delay;
  std::string key;
};

class ComputerSeats {
 public:
  // `levels` names the computer's level for each player, 0 for a person.
  explicit ComputerSeats(PerPlayer<int> levels) : levels_(levels) {}

  // Seeds the computer players from the game's seed, each with its seat added. Call once the
  // game has its seed, before the first plan.
  void seat(std::uint32_t gameSeed);
  // From now on the computer plays every player named exactly kComputerName (at the default
  // level) who is not played by it yet.
  void takeOverNamedPlayers(const GameState& state);

  // Whether the key the waiting step of `game` asks for is the computer's to make: a player's
  // wait at a computer's seat (the target is player 1's only when both are the computer's),
  // and every wait when both are. Requires: a step waits.
  [[nodiscard]] bool plays(const Game& game) const;
  // Whether the computer plays both players.
  [[nodiscard]] bool playsBoth() const { return levels_[1] > 0 && levels_[2] > 0; }

  // Plans the keys for the waiting step of `game` when it is the computer's and nothing is
  // planned yet.
  void planFor(const Game& game);
  // The pause before the next planned key, if one is planned.
  [[nodiscard]] std::optional<std::chrono::milliseconds> nextDelay() const;
  // Takes the next planned key. Requires: nextDelay().
  [[nodiscard]] std::string takeKey();
  // Forgets the keys planned, when a person's key changed the step.
  void dropPlan() { plan_.clear(); }

 private:
  void planMove(const GameState& state, Field target, int last, std::chrono::milliseconds atLeast);
  void planName(int player);
  void planTarget();

  PerPlayer<int> levels_;
  PerPlayer<std::optional<ComputerPlayer>> players_;
  PortableRandom own_;  // the demo's targets
  std::uint32_t seed_ = 0;
  std::deque<PlannedKey> plan_;
};

}  // namespace karomatik
