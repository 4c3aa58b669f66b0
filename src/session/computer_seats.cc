#include "session/computer_seats.h"

#include <algorithm>
#include <cassert>

#include "console/keys.h"
#include "rules/award.h"

namespace karomatik {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr milliseconds kStep{60};
constexpr milliseconds kLetter{120};
constexpr milliseconds kClaimAfter{500};
constexpr milliseconds kAnswerAfter{400};
constexpr milliseconds kPickAfter{400};
constexpr milliseconds kNameEnterAfter{400};
// When the computer plays both, every screen between the games stays this long.
constexpr milliseconds kDemoPause{3000};
constexpr int kHighestTarget = 10;
// While the computer thinks beside the screen, how often the front end looks whether it is done.
constexpr milliseconds kThinkingLook{10};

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
    if (levels_[player] > 0) emplacePlayer(player);
  }
}

void ComputerSeats::takeOverNamedPlayers(const Game& game) {
  // The first player whose name is asked, or 3 when no name is.
  int naming = 3;
  if (game.keys.waiting() && game.keys.topic() == HelpTopic::names) {
    naming = game.keys.asked() == Seat::player2 ? 2 : 1;
  }
  for (const int player : {1, 2}) {
    const bool named = player < naming && game.state.playerNames[player] == kComputerName;
    const int level = chosen_[player] > 0 ? chosen_[player] : (named ? kDefaultComputerLevel : 0);
    if (level == levels_[player]) continue;
    levels_[player] = level;
    if (level > 0 && !players_[player]) emplacePlayer(player);
  }
}

void ComputerSeats::emplacePlayer(int player) {
  ComputerPlayer& computer =
      players_[player].emplace(levels_[player], seed_ + static_cast<std::uint32_t>(player));
  thinker_.prepare(computer);
}

bool ComputerSeats::plays(const Game& game) const {
  assert(game.keys.waiting());
  if (playsBoth()) return true;
  const Seat seat = game.keys.asked();
  if (seat == Seat::either || game.keys.topic() == HelpTopic::target) return false;
  return levels_[seat == Seat::player1 ? 1 : 2] > 0;
}

void ComputerSeats::planFor(const Game& game) {
  if (!plan_.empty() || thinking_ || !game.keys.waiting() || !plays(game)) return;
  const GameState& state = game.state;
  const Seat seat = game.keys.asked();
  const int player = seat == Seat::player2 ? 2 : (seat == Seat::player1 ? 1 : state.currentPlayer);
  switch (const HelpTopic topic = game.keys.topic()) {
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
    case HelpTopic::extraQuestion:
    case HelpTopic::selection:
    case HelpTopic::block:
      startThought(state, player, topic);
      return;
  }
}

ComputerSeats::Decision ComputerSeats::decide(ComputerPlayer& computer, const Position& position,
                                              HelpTopic topic) {
  Decision decision;
  decision.topic = topic;
  switch (topic) {
    case HelpTopic::move:
      decision.field = computer.chooseClaim(position);
      break;
    case HelpTopic::extraQuestion:
      decision.useExtra = computer.wantsExtra(position);
      break;
    case HelpTopic::selection:
      decision.field = computer.choosePick(position);
      break;
    case HelpTopic::block:
      decision.field = computer.chooseBlock(position);
      break;
    default:
      break;
  }
  return decision;
}

void ComputerSeats::startThought(const GameState& state, int player, HelpTopic topic) {
  ComputerPlayer& computer = *players_[player];
  thinking_ = true;
  thoughtBegan_ = Clock::now();
  cursor_ = cursorField(state);
  thinker_.start(
      [this, &computer, position = Position(state), topic](const std::atomic<bool>& stop) {
        computer.stopWhen(&stop);
        decision_ = decide(computer, position, topic);
        computer.stopWhen(nullptr);
      });
  (void)planThought();
}

bool ComputerSeats::planThought() {
  if (!thinker_.done()) return false;
  thinking_ = false;
  // The pauses of the walk count from the start of the thought, so a person sees the same
  // pace whether the computer thought long or not.
  const auto thought = std::chrono::duration_cast<milliseconds>(Clock::now() - thoughtBegan_);
  const milliseconds keyAfter = kAnswerAfter - std::min(thought, kAnswerAfter - kStep);
  switch (decision_.topic) {
    case HelpTopic::move:
      planMove(*decision_.field, kBoardSize, kClaimAfter - thought);
      break;
    case HelpTopic::extraQuestion:
      plan_.push_back({keyAfter, decision_.useExtra ? "J" : "N"});
      break;
    case HelpTopic::selection:
    case HelpTopic::block:
      if (decision_.field) {
        planMove(*decision_.field,
                 decision_.topic == HelpTopic::block ? kBoardSize - 1 : kBoardSize,
                 kPickAfter - thought);
      } else {
        plan_.push_back({keyAfter, std::string(keys::kEsc)});
      }
      break;
    default:
      break;
  }
  return true;
}

void ComputerSeats::planMove(Field target, int last, milliseconds atLeast) {
  walkAxis(plan_, cursor_.row, target.row, last, keys::kDown, keys::kUp);
  walkAxis(plan_, cursor_.col, target.col, last, keys::kRight, keys::kLeft);
  const milliseconds walked = kStep * static_cast<int>(plan_.size());
  plan_.push_back({std::max(kStep, atLeast - walked), std::string(keys::kEnter)});
}

void ComputerSeats::planName(int player) {
  std::string name(kComputerName);
  if (playsBoth()) name.append(" ").append(std::to_string(player));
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
  if (thinking_) return kThinkingLook;
  if (plan_.empty()) return std::nullopt;
  return plan_.front().delay;
}

std::optional<std::string> ComputerSeats::takeKey() {
  if (thinking_) {
    (void)planThought();
    return std::nullopt;
  }
  assert(!plan_.empty());
  std::string key = std::move(plan_.front().key);
  plan_.pop_front();
  return key;
}

void ComputerSeats::dropPlan() {
  thinker_.cancel();
  thinking_ = false;
  plan_.clear();
}

}  // namespace karomatik
