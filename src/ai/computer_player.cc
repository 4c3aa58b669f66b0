#include "ai/computer_player.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "ai/playout.h"
#include "rules/extra_effects.h"
#include "rules/squares.h"
#include "rules/turn.h"

namespace karomatik {
namespace {

// How many of the best moves one move deep levels 3 and 4 play out, and how often each.
struct SearchBudget {
  int candidates;
  int playouts;
};

SearchBudget budgetOf(int level) {
  return level >= 4 ? SearchBudget{12, 1200} : SearchBudget{8, 400};
}

constexpr int kWinValue = 1'000'000;
constexpr int kSquareValue = 1000;
// The opponent's next square is nearly as bad as a square of his now; one of one's own that
// waits for the next turn is worth less, as he can block it.
constexpr int kOpponentThreatValue = 700;
constexpr int kOwnThreatValue = 250;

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

// A move one move deep: the position it leaves and its value.
struct Candidate {
  Field field;
  Position after;
  int value = 0;
};

}  // namespace

ComputerPlayer::ComputerPlayer(int level, std::uint32_t seed) : level_(level), random_(seed) {
  assert(level >= kLowestComputerLevel && level <= kHighestComputerLevel);
}

int ComputerPlayer::greedyValue(const Position& after, int player) const {
  const int opponent = opponentOf(player);
  if (after.scores[player] == after.targetScore) return kWinValue;
  if (isBoardFull(after.board)) {
    const int winner = fullBoardWinner(after);
    return winner == player ? kWinValue : winner == 0 ? 0 : -kWinValue;
  }
  const int theirThreats = countFields(fieldsCompletingSquare(after.board, opponent));
  const int ownThreats = countFields(fieldsCompletingSquare(after.board, player));
  return kSquareValue * (after.scores[player] - after.scores[opponent]) -
         kOpponentThreatValue * std::min(theirThreats, 2) +
         kOwnThreatValue * std::min(ownThreats, 2);
}

template <typename Play>
ComputerPlayer::MeanResult ComputerPlayer::meanResult(int player, int games, ThinkLimit& limit,
                                                      Play&& play) {
  double total = 0;
  int played = 0;
  for (; played < games && !limit.reached(); ++played) {
    const int winner = play();
    total += winner == player ? 1.0 : winner == 0 ? 0.5 : 0.0;
  }
  playouts_ += played;
  return {played > 0 ? total / played : 0.0, played};
}

Field ComputerPlayer::chooseClaim(const Position& position) {
  playouts_ = 0;
  const int player = position.currentPlayer;
  if (level_ == 1) return quickClaim(position.board, player, random_);

  std::vector<Candidate> candidates;
  for (const Field field : fieldsOf(position.board.fieldsHolding(kEmpty))) {
    Candidate candidate{field, position};
    (void)claimField(candidate.after, field, nullptr);
    // A little noise picks among equal moves, so the computer does not always play alike.
    candidate.value = greedyValue(candidate.after, player) + drawNumber(random_, 10);
    candidates.push_back(candidate);
  }
  assert(!candidates.empty());
  // Stable, so that equal values keep the fields' order with every C++ library.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.value > b.value; });
  if (level_ == 2 || candidates.front().value >= kWinValue) return candidates.front().field;

  const SearchBudget budget = budgetOf(level_);
  candidates.resize(
      std::min<std::size_t>(candidates.size(), static_cast<std::size_t>(budget.candidates)));
  // A search stopped before its first playout keeps the best move one move deep.
  Field best = candidates.front().field;
  double bestResult = -1;
  ThinkLimit limit(stop_, thinkLimit_);
  for (const Candidate& candidate : candidates) {
    // A claim that wins was taken above, so every candidate here lets the game go on.
    const MeanResult result = meanResult(player, budget.playouts, limit, [&] {
      return playOutAfterClaim(candidate.after, random_);
    });
    if (result.games > 0 && result.mean > bestResult) {
      bestResult = result.mean;
      best = candidate.field;
    }
  }
  return best;
}

bool ComputerPlayer::wantsExtra(const Position& position) {
  const int player = position.currentPlayer;
  const Extra held = position.heldExtra[player];
  assert(held != Extra::none);
  playouts_ = 0;
  if (level_ == 1) return drawNumber(random_, 2) == 1;
  if (!hasEffectNow(position, held)) return false;
  if (level_ == 2) return true;
  const int games = budgetOf(level_).playouts;
  ThinkLimit limit(stop_, thinkLimit_);
  const MeanResult now =
      meanResult(player, games, limit, [&] { return playOut(position, random_); });
  const MeanResult later =
      meanResult(player, games, limit, [&] { return playOutDeclining(position, random_); });
  // Stopped before both were tried: an extra that changes something is used, as at level 2.
  if (later.games == 0) return true;
  return now.mean >= later.mean;
}

std::optional<Field> ComputerPlayer::choosePick(const Position& position) {
  playouts_ = 0;
  const FieldSet pickable = position.board.fieldsHolding(pickableValue(position));
  // The picked field changes the board at once and scores: one move deep is the whole story.
  return bestOneMoveDeep(position, pickable, [](Position& after, Field field) {
    (void)takePickedField(after, field, nullptr);
  });
}

std::optional<Field> ComputerPlayer::chooseBlock(const Position& position) {
  playouts_ = 0;
  return bestOneMoveDeep(
      position, brightBlocks(position.board, position.currentPlayer),
      [](Position& after, Field topLeft) { (void)darkenBrightSquare(after, topLeft, nullptr); });
}

template <typename Apply>
std::optional<Field> ComputerPlayer::bestOneMoveDeep(const Position& position, FieldSet choices,
                                                     Apply&& apply) {
  if (choices == 0) return std::nullopt;
  if (level_ == 1) return anyFieldOf(choices, random_);
  std::optional<Field> best;
  int bestValue = 0;
  for (const Field field : fieldsOf(choices)) {
    Position after = position;
    apply(after, field);
    const int value = greedyValue(after, position.currentPlayer) + drawNumber(random_, 10);
    if (!best || value > bestValue) {
      best = field;
      bestValue = value;
    }
  }
  return best;
}

}  // namespace karomatik
