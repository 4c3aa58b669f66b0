// The seats the computer plays: it answers the turn's questions from what a person at the
// screen sees, with the visible walk of its cursor before a field, and types the names and the
// target as a person would, planned one question (or one screen) at a time, each input with
// the pause before it. Its decisions
// are thought on a Thinker, so a front end may keep the screen and the keys going meanwhile.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ai/computer_player.h"
#include "record/game_record.h"
#include "rules/per_player.h"
#include "rules/random.h"
#include "session/game.h"
#include "session/thinker.h"

namespace karomatik {

// A player of exactly this name is played by the computer; it types it for the seats it plays.
inline constexpr std::string_view kComputerName = "Computer";

// The seed of the computer's generator for a decision of `player` after the answers `record`
// holds so far: the same game at the same answer draws the same, after undo and resume too.
[[nodiscard]] std::uint32_t decisionSeed(const GameRecord& record, int player);

// One input of the computer (a key of a name or the target, a step of its cursor walk, an
// answer) and how long after the one before it it is given.
struct PlannedInput {
  std::chrono::milliseconds delay;
  SeatInput input;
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
  [[nodiscard]] bool playsBoth() const {
    return levels_[kFirstPlayer] > 0 && levels_[kSecondPlayer] > 0;
  }
  // The computer's level at each seat now, 0 for a person.
  [[nodiscard]] const PerPlayer<int>& levels() const { return levels_; }
  // While game.replaying: whether every answer of the record was given, so that its game is
  // over on the board (the result screen aside).
  [[nodiscard]] bool playedOut(const Game& game) const;

  // Plans the keys for the waiting step of `game` when it is the computer's and nothing is
  // planned or thought about yet; a decision of the game is thought first, and planned when
  // the thought has ended. While game.replaying, every wait is the computer's, and it gives
  // the record's next answer as its own, walk and pace alike (a result goes on after a pause).
  void planFor(const Game& game);
  // The pause before the next planned key, if one is planned or thought about (while the
  // thought runs: how soon to look again whether it has ended).
  [[nodiscard]] std::optional<std::chrono::milliseconds> nextDelay() const;
  // Takes the next planned input; nothing while the computer still thinks (and, when its
  // thought has just ended, plans its inputs). Requires: nextDelay().
  [[nodiscard]] std::optional<SeatInput> takeInput();
  // Forgets the keys planned and stops the thought, when a person's key changed the step.
  void dropPlan();

  // A tip for the person asked to claim in `game`: thinks as level 4 would at his seat and
  // plans his cursor's walk to the field it would claim, at the pace of the computer's walk
  // and without claiming it. Requires: a claim asked at a seat the computer does not play.
  void planHint(const Game& game);
  // Whether a tip is thought about or walked now.
  [[nodiscard]] bool hinting() const { return hinting_; }
  // Ends a tip still thought about or walked, as any input of the person does.
  void endHint() {
    if (hinting_) dropPlan();
  }
  // Gives every seat to a person from now on, as when a person ends the demo.
  void leaveToPeople() { chosen_ = levels_ = {}; }

 private:
  void startThought(ComputerPlayer& computer, const GameState& state, const Question& question);
  // Plans the walk and the answer once its thought has ended; returns whether it has.
  bool planThought();
  // The visible cursor's walk to `target` (wrapping within 1..last), then `answer`, if any.
  void planWalk(Field target, int last, std::chrono::milliseconds atLeast,
                std::optional<Answer> answer);
  // Plans the walk and `answer` to `question` after a thought of `thought`; a no walks to
  // `leftAt` first, when given.
  void planAnswer(const Question& question, Answer answer, std::chrono::milliseconds thought,
                  std::optional<Field> leftAt = {});
  // The record's next answer, as the computer would give it.
  void planRecorded(const Game& game);
  void emplacePlayer(int player);
  void planName(int player);
  void planTarget();

  PerPlayer<int> chosen_;  // the seats chosen at the start
  PerPlayer<int> levels_;
  Thinker& thinker_;
  PerPlayer<std::optional<ComputerPlayer>> players_;
  std::optional<ComputerPlayer> hinter_;  // level 4, for a person's tip
  bool hinting_ = false;
  PortableRandom own_;  // the demo's targets
  std::uint32_t seed_ = 0;
  std::deque<PlannedInput> plan_;
  // The thought under way: when it began, the cursor it walks from, the question and what it
  // answers.
  bool thinking_ = false;
  std::chrono::steady_clock::time_point thoughtBegan_;
  Field cursor_{1, 1};
  Question question_;
  Answer answer_;
  // The record's answers followed, and the next of them.
  const std::vector<RecordedAnswer>* following_ = nullptr;
  std::size_t nextRecorded_ = 0;
};

}  // namespace karomatik
