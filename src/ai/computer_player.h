// The computer as a player: every choice the game asks of a person (the field to claim,
// whether to use the held extra, the fields and the block an extra picks), made from what a
// person at the screen sees and with a random generator of its own.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "ai/think_limit.h"
#include "rules/position.h"
#include "rules/random.h"

namespace karomatik {

inline constexpr int kLowestComputerLevel = 1;
inline constexpr int kHighestComputerLevel = 4;
// The level of a computer asked for without one, and of a player named "Computer".
inline constexpr int kDefaultComputerLevel = 3;

class ComputerPlayer {
 public:
  // Level 1 takes a square it can make, blocks the opponent's and otherwise plays at random;
  // 2 looks one move ahead (squares, captures, the opponent's next square, forks); 3 plays
  // the best 6 of those moves out to the end many times, over the chances of the draws and
  // the extras, and gives the playouts to the close calls; 4 grows a tree below each of its
  // best 40 (the opponent's replies past the award's chances, ai/chance_tree.h) instead.
  // Both weigh the extra question and an extra's picks and block the same way. Requires:
  // level 1 to 4.
  ComputerPlayer(int level, std::uint32_t seed);
  // Level 4's flat search of the best claims one move deep, played out by successive halving,
  // as level 4 played before it searched a tree: kept as a fixed yardstick for the tree.
  struct FlatLevelFour {};
  ComputerPlayer(FlatLevelFour /*tag*/, std::uint32_t seed);

  // An empty field for the current player to claim. Requires: an empty field.
  [[nodiscard]] Field chooseClaim(const Position& position);
  // Whether the current player uses his held extra now. Requires: he holds one.
  [[nodiscard]] bool wantsExtra(const Position& position);
  // A field for the current player's active extra 1, 2 or 3 to take, or nothing (Esc) when
  // none can be taken.
  [[nodiscard]] std::optional<Field> choosePick(const Position& position);
  // The top-left field of one of the current player's bright blocks for extra 8, or nothing
  // (Esc) when he has none.
  [[nodiscard]] std::optional<Field> chooseBlock(const Position& position);

  [[nodiscard]] int level() const { return level_; }

  // Ends every search as soon as *stop becomes true; the choice is then the best found so far.
  void stopWhen(const std::atomic<bool>* stop) { stop_ = stop; }  // nullptr: never stop early
  // Ends every search after `limit` of thinking at the latest (default: no limit).
  void limitThinkTime(std::chrono::milliseconds limit) { thinkLimit_ = limit; }
  // Caps every search of levels 3 and 4 at about `playouts` playouts (default: the level's
  // own budget): a cheap search for tests that play many positions or games.
  void limitPlayouts(long playouts) { playoutCap_ = playouts; }
  // Scales level 4's budgets (the flat search's and the tree's) by `factor`, for measuring
  // the searches at other think times (default 1).
  void scaleBudget(double factor) { budgetScale_ = factor; }
  // How many games the last search played out (0 for a choice made without one).
  [[nodiscard]] long playoutsOfLastSearch() const { return playouts_; }

 private:
  // Whether this player searches the tree (level 4, not the flat yardstick).
  [[nodiscard]] bool searchesTree() const { return level_ >= 4 && !flat_; }
  // Level 4's `playouts` or claims, scaled by scaleBudget.
  [[nodiscard]] long scaled(long budget) const { return long(double(budget) * budgetScale_); }
  // How many of the best moves one move deep levels 3 and 4 search.
  [[nodiscard]] int candidateCount() const;
  // `playouts`, lowered to the cap of limitPlayouts when there is one.
  [[nodiscard]] long capped(long playouts) const;
  // A claim, pick or block one move deep: the position it leaves and its value.
  struct Candidate {
    Field field;
    Position after;
    int value = 0;
  };
  // How many playouts the search of a claim shares out among `candidates`.
  [[nodiscard]] long claimPlayouts(const std::vector<Candidate>& candidates, ThinkLimit& limit);
  // The first seed of a search's playouts, from the computer's own generator.
  [[nodiscard]] std::uint64_t nextLuck();
  // The fields of `choices`, each with the position its `apply` to a copy of `position`
  // leaves and that position's value one move deep, the best first.
  template <typename Apply>
  [[nodiscard]] std::vector<Candidate> rankOneMoveDeep(const Position& position, FieldSet choices,
                                                       Apply&& apply);
  // Of `candidates` (not empty, of a question of the player `mover`), the one whose
  // `sample(index, random)` (a game's winner) is his most often over about `playouts`
  // samples, fewer when `limit` is reached.
  template <typename Sample>
  [[nodiscard]] Field bestByPlayouts(const std::vector<Candidate>& candidates, int mover,
                                     long playouts, ThinkLimit& limit, Sample&& sample);
  // The best of `candidates`, answers to the question `asked` stands at: by playouts
  // `playOn(after, random)` of each candidate's position, or in the tree search by a tree
  // grown for each.
  template <typename PlayOn>
  [[nodiscard]] Field bestAnswerOf(const std::vector<Candidate>& candidates, long playouts,
                                   ThinkLimit& limit, const Position& asked, PlayOn&& playOn);
  // Of the fields in `choices` for an extra (nothing when there is none), the best one:
  // level 1 any, level 2 one move deep, levels 3 and 4 by playouts of the rest of the game.
  template <typename Apply>
  [[nodiscard]] std::optional<Field> bestExtraChoice(const Position& position, FieldSet choices,
                                                     Apply&& apply);

  int level_;
  bool flat_ = false;
  PortableRandom random_;
  const std::atomic<bool>* stop_ = nullptr;
  std::chrono::milliseconds thinkLimit_{0};
  long playoutCap_ = 0;
  long playouts_ = 0;
  double budgetScale_ = 1;
};

}  // namespace karomatik
