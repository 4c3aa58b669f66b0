#include "session/computer_seats.h"

#include <algorithm>
#include <cassert>

#include "console/keys.h"
#include "rules/award.h"

namespace karomatik {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kStep{60};
constexpr milliseconds kLetter{120};
constexpr milliseconds kClaimAfter{500};
constexpr milliseconds kAnswerAfter{400};
constexpr milliseconds kPickAfter{400};
constexpr milliseconds kNameEnterAfter{400};
// When the computer plays both, every screen between the games stays this long.
constexpr milliseconds kDemoPause{3000};
constexpr int kHighestTarget = 10;

// The cursor keys that take `from` to `to` on one axis of 1..last, the shorter way round.
void walkAxis(std::deque<PlannedKey>& plan, int from, int to, int last, std::string_view forward,
              std::string_view backward) {
  const int ahead = (to - from + last) % last;
  const bool goForward = ahead <= last - ahead;
  const int steps = goForward ? ahead : (last - ahead) % last;
  for (int step = 0; step < steps; ++step) {
    plan.push_back({kStep, std::string(goForward ? forward : backward)});
  }
}

}  // namespace

void ComputerSeats::seat(std::uint32_t gameSeed) {
  seed_ = gameSeed;
  own_.seed(gameSeed);
  for (const int player : {1, 2}) {
    if (levels_[player] > 0) players_[player].emplace(levels_[player], gameSeed + player);
  }
}

void ComputerSeats::takeOverNamedPlayers(const GameState& state) {
  for (const int player : {1, 2}) {
    if (levels_[player] == 0 && state.playerNames[player] == kComputerName) {
      levels_[player] = kDefaultComputerLevel;
      players_[player].emplace(levels_[player], seed_ + static_cast<std::uint32_t>(player));
    }
  }
}

bool ComputerSeats::plays(const Game& game) const {
  assert(game.keys.waiting());
  if (playsBoth()) return true;
  const Seat seat = game.keys.asked();
  if (seat == Seat::either || game.keys.topic() == HelpTopic::target) return false;
  return levels_[seat == Seat::player1 ? 1 : 2] > 0;
}

void ComputerSeats::planFor(const Game& game) {
  if (!plan_.empty() || !game.keys.waiting() || !plays(game)) return;
  const GameState& state = game.state;
  const Seat seat = game.keys.asked();
  const int player = seat == Seat::player2 ? 2 : (seat == Seat::player1 ? 1 : state.currentPlayer);
  switch (game.keys.topic()) {
    case HelpTopic::title:
    case HelpTopic::result:
      plan_.push_back({kDemoPause, std::string(keys::kEnter)});
      return;
    case HelpTopic::names:
      planName(player);
      return;
    case HelpTopic::target:
      planTarget();
      return;
    case HelpTopic::move:
      planMove(state, players_[player]->chooseClaim(state), kBoardSize, kClaimAfter);
      return;
    case HelpTopic::extraQuestion: {
      const bool yes = players_[player]->wantsExtra(state);
      plan_.push_back({kAnswerAfter, yes ? "J" : "N"});
      return;
    }
    case HelpTopic::selection:
      if (const std::optional<Field> field = players_[player]->choosePick(state)) {
        planMove(state, *field, kBoardSize, kPickAfter);
      } else {
        plan_.push_back({kPickAfter, std::string(keys::kEsc)});
      }
      return;
    case HelpTopic::block:
      if (const std::optional<Field> block = players_[player]->chooseBlock(state)) {
        planMove(state, *block, kBoardSize - 1, kPickAfter);
      } else {
        plan_.push_back({kPickAfter, std::string(keys::kEsc)});
      }
      return;
  }
}

void ComputerSeats::planMove(const GameState& state, Field target, int last, milliseconds atLeast) {
  walkAxis(plan_, state.cursorRow, target.row, last, keys::kDown, keys::kUp);
  walkAxis(plan_, state.cursorCol, target.col, last, keys::kRight, keys::kLeft);
  const milliseconds walked = kStep * static_cast<int>(plan_.size());
  plan_.push_back({std::max(kStep, atLeast - walked), std::string(keys::kEnter)});
}

void ComputerSeats::planName(int player) {
  std::string name(kComputerName);
  if (playsBoth()) name += " " + std::to_string(player);
  for (const char letter : name) plan_.push_back({kLetter, std::string(1, letter)});
  const milliseconds typed = kLetter * static_cast<int>(name.size());
  const milliseconds pause = playsBoth() ? kDemoPause - typed : kNameEnterAfter;
  plan_.push_back({std::max(kStep, pause), std::string(keys::kEnter)});
}

void ComputerSeats::planTarget() {
  const int target = drawNumber(own_, kHighestTarget);
  for (int step = 1; step < target; ++step) plan_.push_back({kStep, std::string(keys::kRight)});
  const milliseconds walked = kStep * (target - 1);
  plan_.push_back({std::max(kStep, kDemoPause - walked), std::string(keys::kEnter)});
}

std::optional<milliseconds> ComputerSeats::nextDelay() const {
  if (plan_.empty()) return std::nullopt;
  return plan_.front().delay;
}

std::string ComputerSeats::takeKey() {
  assert(!plan_.empty());
  std::string key = std::move(plan_.front().key);
  plan_.pop_front();
  return key;
}

}  // namespace karomatik
