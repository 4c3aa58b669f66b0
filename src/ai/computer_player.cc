#include "ai/computer_player.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "ai/asked_position.h"
#include "ai/chance_tree.h"
#include "ai/one_move_value.h"
#include "ai/playout.h"
#include "ai/playout_random.h"
#include "ai/successive_halving.h"
#include "ai/tree_statistics.h"
#include "rules/extra_effects.h"
#include "rules/squares.h"
#include "rules/turn.h"
#include "rules/turn_machine.h"

namespace karomatik {
namespace {

// How many of the best claims one move deep levels 3 and 4 play out.
int candidatesOf(int level) {
  return level >= 4 ? 40 : 6;
}

// Level 3's playouts of a claim and of the extra question; level 4's of the extra question.
constexpr long kLevelThreePlayouts = 3000;
constexpr long kLevelThreeExtraPlayouts = 750;
constexpr long kLevelFourExtraPlayouts = 20000;
// Level 4 plays out about this many turns in the search of a claim, so that its think time
// stays about the same all game long (an empty board's playouts are about 60 turns long);
// the length of a playout of each of the first few candidates sets the number.
constexpr long kLevelFourTurns = 4'500'000;
constexpr long kLevelFourMostPlayouts = 200'000;
constexpr int kPilotPlayouts = 16;
// An iteration of level 4's trees costs about half as much again as a playout of the flat
// search (the tree's steps, its nodes, their answers ranked): the trees play this share of
// the flat search's playouts, so that both think about as long.
constexpr double kTreeShare = 0.65;
// An iteration of the trees with its playout cut after kTreePlayoutTurns costs about as much as
// this many turns more of a playout (the tree's steps, the position value): so both searches
// think about as long on average (50.8 against 52.8 ms a decision at --budget 0.25).
constexpr double kCutIterationTurns = 3.5;

// The share of its budget a claim of the tree search gets: less on an open board, where the
// claims are alike and one matters least.
double openingShare(const Position& position) {
  const double filled = double(countFields(position.board.occupied())) / (kBoardSize * kBoardSize);
  return std::min(1.0, 0.4 + 2.0 * filled);
}
// Whether only the best of the values one move deep `best` and `second` is not lost there, so
// that the search has nothing to weigh.
bool isForced(int best, int second) {
  constexpr int kLost = -kWinValue / 4;
  return best > kLost && second <= kLost;
}

// What a square more one move deep adds to a claim's share of playouts won.
constexpr double kPriorPerSquare = 0.03;

// The fields of a set one by one, lowest first.
std::vector<Field> fieldsOf(FieldSet set) {
  std::vector<Field> fields;
  for (; set != 0; set &= set - 1) fields.push_back(fieldAt(lowestField(set)));
  return fields;
}

// Whether using `extra` now changes anything for the current player.
bool hasEffectNow(const Position& position, Extra extra) {
  const int player = position.currentPlayer;
  const Board& board = position.board;
  switch (extra) {
    case Extra::darkenOneField:
    case Extra::darkenTwoFields:
      return board.fieldsHolding(brightField(player)) != 0;
    case Extra::takeOpponentField:
    case Extra::takeRandomFields:
      return board.fieldsHolding(darkField(opponentOf(player))) != 0;
    case Extra::invertRandomFields:
      return board.occupied() != 0;
    case Extra::darkenSquare:
      return brightBlocks(board, player) != 0;
    case Extra::twoMoves:
      return true;
    case Extra::none:
    case Extra::shiftRow:
      break;
  }
  return false;
}

// Applies a field as the answer to the question a candidate's position stands at: the
// position just after it, before the steps the rules take by themselves.
auto answeredWith(Random& unused) {
  return [&unused](Position& after, Field field) {
    TurnMachine(after, unused).applyAnswer(Answer::at(field));
  };
}

}  // namespace

ComputerPlayer::ComputerPlayer(int level, std::uint32_t seed) : level_(level), random_(seed) {
  assert(level >= kLowestComputerLevel && level <= kHighestComputerLevel);
}

ComputerPlayer::ComputerPlayer(FlatLevelFour /*tag*/, std::uint32_t seed)
    : level_(4), flat_(true), random_(seed) {}

int ComputerPlayer::candidateCount() const {
  // A capped search shares its few playouts among as many candidates at most.
  const int count = candidatesOf(level_);
  return playoutCap_ > 0 ? int(std::clamp<long>(playoutCap_, 2, count)) : count;
}

long ComputerPlayer::capped(long playouts) const {
  return playoutCap_ > 0 ? std::min(playouts, playoutCap_) : playouts;
}

long ComputerPlayer::claimPlayouts(const std::vector<Candidate>& candidates, ThinkLimit& limit) {
  if (level_ < 4 || playoutCap_ > 0) return capped(kLevelThreePlayouts);
  int turns = 0;
  for (int game = 0; game < kPilotPlayouts && !limit.reached(); ++game) {
    PlayoutRandom random(nextLuck());
    const Candidate& candidate = candidates[static_cast<std::size_t>(game) % candidates.size()];
    (void)playOut(candidate.after, random, 200, &turns);
    ++playouts_;
  }
  long most = scaled(kLevelFourMostPlayouts);
  long budget = scaled(kLevelFourTurns) * kPilotPlayouts / std::max(turns, 1);
  if (searchesTree()) {
    // The trees' playouts are cut: an iteration costs the turns up to the cut and a few more.
    const double length = double(std::max(turns, 1)) / kPilotPlayouts;
    const double ratio = length / std::min(length, kTreePlayoutTurns + kCutIterationTurns);
    most = long(double(most) * ratio);
    budget = long(double(budget) * ratio);
  }
  return std::min(most, budget);
}

std::uint64_t ComputerPlayer::nextLuck() {
  // Far apart for each search: a search plays fewer than 2^32 playouts of a candidate.
  return static_cast<std::uint64_t>(drawNumber(random_, 1 << 30)) << 32;
}

template <typename Apply>
std::vector<ComputerPlayer::Candidate> ComputerPlayer::rankOneMoveDeep(const Position& position,
                                                                       FieldSet choices,
                                                                       Apply&& apply) {
  std::vector<Candidate> candidates;
  for (const Field field : fieldsOf(choices)) {
    Candidate candidate{field, position};
    apply(candidate.after, field);
    // A little noise picks among equal moves, so the computer does not always play alike.
    candidate.value = valueOneMoveDeep(candidate.after, position.currentPlayer,
                                       flat_ ? Forks::unseen : Forks::seen) +
                      drawNumber(random_, 10);
    candidates.push_back(candidate);
  }
  // Stable, so that equal values keep the fields' order with every C++ library.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.value > b.value; });
  return candidates;
}

template <typename Sample>
Field ComputerPlayer::bestByPlayouts(const std::vector<Candidate>& candidates, int mover,
                                     long playouts, ThinkLimit& limit, Sample&& sample) {
  // The value one move deep counts a little beside the playouts: among moves they cannot
  // tell apart, the one that scores or blocks a square is taken.
  std::vector<double> priors(candidates.size());
  std::transform(
      candidates.begin(), candidates.end(), priors.begin(),
      [](const Candidate& candidate) { return kPriorPerSquare * candidate.value / kSquareValue; });
  // The k-th playout of every candidate draws the same numbers, so that the candidates
  // start from the same luck.
  const std::uint64_t luck = nextLuck();
  const int best = bestBySuccessiveHalving(
      static_cast<int>(candidates.size()), priors, playouts, limit,
      [&](int index, long game) {
        PlayoutRandom random(luck + static_cast<std::uint64_t>(game));
        return resultOf(mover, sample(static_cast<std::size_t>(index), random));
      },
      playouts_);
  return candidates[static_cast<std::size_t>(best)].field;
}

template <typename PlayOn>
Field ComputerPlayer::bestAnswerOf(const std::vector<Candidate>& candidates, long playouts,
                                   ThinkLimit& limit, const Position& asked, PlayOn&& playOn) {
  const int mover = asked.currentPlayer;
  if (!searchesTree()) {
    return bestByPlayouts(candidates, mover, playouts, limit,
                          [&](std::size_t index, Random& random) {
                            return resultFor(kFirstPlayer, playOn(candidates[index].after, random));
                          });
  }
  // Each candidate's tree grows one iteration a sample, so successive halving shares the
  // iterations out as it shares playouts.
  std::vector<ChanceTree> trees(candidates.size());
  for (std::size_t index = 0; index < candidates.size(); ++index) {
    trees[index].plant(asked, Answer::at(candidates[index].field));
  }
  return bestByPlayouts(candidates, mover, playouts, limit, [&](std::size_t index, Random& random) {
    return trees[index].grow(random);
  });
}

Field ComputerPlayer::chooseClaim(const Position& position) {
  playouts_ = 0;
  if (level_ == 1) return quickClaim(position.board, position.currentPlayer, random_);
  const Position asked = standingAt(position, QuestionKind::claim);
  std::vector<Candidate> candidates =
      rankOneMoveDeep(asked, position.board.fieldsHolding(kEmpty), answeredWith(random_));
  assert(!candidates.empty());
  if (level_ == 2 || candidates.front().value >= kWinValue) return candidates.front().field;
  if (searchesTree() &&
      (candidates.size() == 1 || isForced(candidates[0].value, candidates[1].value))) {
    return candidates.front().field;
  }
  // A claim that wins was taken above, so every candidate here lets the game go on.
  candidates.resize(
      std::min<std::size_t>(candidates.size(), static_cast<std::size_t>(candidateCount())));
  ThinkLimit limit(stop_, thinkLimit_);
  long playouts = claimPlayouts(candidates, limit);
  if (searchesTree() && playoutCap_ == 0) {
    playouts = long(double(playouts) * kTreeShare * openingShare(position));
  }
  return bestAnswerOf(candidates, playouts, limit, asked,
                      [](const Position& after, Random& random) { return playOut(after, random); });
}

bool ComputerPlayer::wantsExtra(const Position& position) {
  const int player = position.currentPlayer;
  const Extra held = position.heldExtra[player];
  assert(held != Extra::none);
  playouts_ = 0;
  // Level 1 answers at random, but never uses an extra that would do nothing now.
  if (level_ == 1) return drawNumber(random_, 2) == 1 && hasEffectNow(position, held);
  if (!hasEffectNow(position, held)) return false;
  if (level_ == 2) return true;
  ThinkLimit limit(stop_, thinkLimit_);
  // Using it comes first, so that a search stopped before it began uses it, as level 2 does.
  std::vector<ChanceTree> trees(searchesTree() ? 2 : 0);
  for (std::size_t index = 0; index < trees.size(); ++index) {
    trees[index].plant(standingAt(position, QuestionKind::useExtra),
                       index == 0 ? Answer::yes() : Answer::no());
  }
  const int best = bestBySuccessiveHalving(
      2, {}, capped(level_ >= 4 ? scaled(kLevelFourExtraPlayouts) : kLevelThreeExtraPlayouts),
      limit,
      [&, luck = nextLuck()](int index, long game) {
        PlayoutRandom random(luck + static_cast<std::uint64_t>(game));
        if (!trees.empty()) return resultOf(player, trees[std::size_t(index)].grow(random));
        return resultFor(
            player, index == 0 ? playOut(position, random) : playOutDeclining(position, random));
      },
      playouts_);
  return best == 0;
}

std::optional<Field> ComputerPlayer::choosePick(const Position& position) {
  playouts_ = 0;
  const FieldSet pickable = position.board.fieldsHolding(pickableValue(position));
  return bestExtraChoice(standingAt(position, QuestionKind::pick), pickable, answeredWith(random_));
}

std::optional<Field> ComputerPlayer::chooseBlock(const Position& position) {
  playouts_ = 0;
  return bestExtraChoice(standingAt(position, QuestionKind::block),
                         brightBlocks(position.board, position.currentPlayer),
                         answeredWith(random_));
}

template <typename Apply>
std::optional<Field> ComputerPlayer::bestExtraChoice(const Position& position, FieldSet choices,
                                                     Apply&& apply) {
  if (choices == 0) return std::nullopt;
  if (level_ == 1) return anyFieldOf(choices, random_);
  std::vector<Candidate> candidates = rankOneMoveDeep(position, choices, apply);
  const bool clear = candidates.size() == 1 || candidates.front().value >= kWinValue;
  if (level_ == 2 || clear) return candidates.front().field;
  candidates.resize(
      std::min<std::size_t>(candidates.size(), static_cast<std::size_t>(candidateCount())));
  ThinkLimit limit(stop_, thinkLimit_);
  return bestAnswerOf(
      candidates, capped(level_ >= 4 ? scaled(kLevelFourExtraPlayouts) : kLevelThreeExtraPlayouts),
      limit, position,
      [](const Position& after, Random& random) { return playOut(after, random); });
}

}  // namespace karomatik
