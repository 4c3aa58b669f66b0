// The seats the computer plays: it makes their keys from what a person at the screen sees,
// planned one turn (or one screen) at a time, each key with the pause before it. Its decisions
// are thought on a Thinker, so a front end may keep the screen and the keys going meanwhile.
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
#include "session/thinker.h"

namespace karomatik {

// One key of the computer and how long after the key before it it is pressed.
struct PlannedKey {
  std::chrono::milliseconds delay;
  std::string key;
};

class ComputerSeats {
 public:
  // `levels` names the computer's level for each player, 0 for a person; its thoughts run on
  // `thinker`, which must outlive the seats.
  ComputerSeats(PerPlayer<int> levels, Thinker& thinker)
      : chosen_(levels), levels_(levels), thinker_(thinker) {}
  ComputerSeats(const ComputerSeats&) = delete;
  ComputerSeats& operator=(const ComputerSeats&) = delete;
  // Stops a thought that still runs: it uses the computer players.
  ~ComputerSeats() { thinker_.cancel(); }

  // Seeds the computer players from the game's seed, each with its seat added. Call once the
  // game has its seed, before the first plan.
  void seat(std::uint32_t gameSeed);
  // Seats the players by the names typed: besides the seats chosen at the start, the computer
  // plays each player named exactly kComputerName (at the default level), except while his
  // name, or a name before his, is asked anew.
  void takeOverNamedPlayers(const Game& game);

  // Whether the key the waiting step of `game` asks for is the computer's to make: a player's
  // wait at a computer's seat (the target is player 1's only when both are the computer's),
  // and every wait when both are. Requires: a step waits.
  [[nodiscard]] bool plays(const Game& game) const;
  // Whether the computer plays both players.
  [[nodiscard]] bool playsBoth() const { return levels_[1] > 0 && levels_[2] > 0; }

  // Plans the keys for the waiting step of `game` when it is the computer's and nothing is
  // planned or thought about yet; a decision of the game is thought first, and planned when
  // the thought has ended.
  void planFor(const Game& game);
  // The pause before the next planned key, if one is planned or thought about (while the
  // thought runs: how soon to look again whether it has ended).
  [[nodiscard]] std::optional<std::chrono::milliseconds> nextDelay() const;
  // Takes the next planned key; nothing while the computer still thinks (and, when its thought
  // has just ended, plans its keys). Requires: nextDelay().
  [[nodiscard]] std::optional<std::string> takeKey();
  // Forgets the keys planned and stops the thought, when a person's key changed the step.
  void dropPlan();
  // Gives every seat to a person from now on, as when a person ends the demo.
  void leaveToPeople() { chosen_ = levels_ = {}; }

 private:
  // What the computer decided at one key wait.
  struct Decision {
    HelpTopic topic = HelpTopic::move;
    std::optional<Field> field;  // the claim, the pick or the block's top-left field; nothing: Esc
    bool useExtra = false;
  };
  // The decision for `topic` that `computer` makes in `position`.
  [[nodiscard]] static Decision decide(ComputerPlayer& computer, const Position& position,
                                       HelpTopic topic);
  void startThought(const GameState& state, int player, HelpTopic topic);
  // Plans the keys of the decision once its thought has ended; returns whether it has.
  bool planThought();
  void planMove(Field target, int last, std::chrono::milliseconds atLeast);
  void emplacePlayer(int player);
  void planName(int player);
  void planTarget();

  PerPlayer<int> chosen_;  // the seats chosen at the start
  PerPlayer<int> levels_;
  Thinker& thinker_;
  PerPlayer<std::optional<ComputerPlayer>> players_;
  PortableRandom own_;  // the demo's targets
  std::uint32_t seed_ = 0;
  std::deque<PlannedKey> plan_;
  // The thought under way: when it began, the cursor it walks from, and what it decides.
  bool thinking_ = false;
  std::chrono::steady_clock::time_point thoughtBegan_;
  Field cursor_{1, 1};
  Decision decision_;
};

}  // namespace karomatik
