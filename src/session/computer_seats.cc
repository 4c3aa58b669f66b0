/*
 * Turns the computer's decisions into timed input: a queue of keys, cursor steps and answers, each
 * with its delay. planFor fills plan_ for the question now asked, from fixed keys, from a
 * recording or from a thought that thinker_ runs. While thinking_ is set the queue waits;
 * planThought notices the end of the thought and turns answer_ into entries. The caller waits for
 * nextDelay and then calls takeInput, which needs a running thought or a filled queue.
 */
#include "session/computer_seats.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <random>

#include "ai/seat_answer.h"
#include "console/keys.h"
#include "rules/award.h"
#include "session/cursor_dialog.h"

namespace karomatik {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Also the shortest pause before an Enter or a plain answer when typing, walking or thinking has
// used up the time.
constexpr milliseconds kStep{60};
// The walk of the cursor to a field, one step at a pace a person's eye follows, and the pause
// on the chosen field before it is taken.
constexpr milliseconds kWalkStep{120};
constexpr milliseconds kOnChosenField{350};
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

// A SeatInput carries a key, an answer or a cursor field; the other two stay empty.
SeatInput keyInput(std::string_view key) {
  return SeatInput{std::string(key), {}, {}};
}

}  // namespace

// The same point of the same record gives the same seed, and the number of answers sets successive
// decisions apart. drawsBefore goes in as two halves because seed_seq keeps only 32 bits of each
// value.
std::uint32_t decisionSeed(const GameRecord& record, int player) {
  const auto answers = static_cast<std::uint32_t>(record.answers.size());
  std::seed_seq mixed{record.seed, static_cast<std::uint32_t>(record.drawsBefore),
                      static_cast<std::uint32_t>(record.drawsBefore >> 32), answers,
                      static_cast<std::uint32_t>(player)};
  std::array<std::uint32_t, 1> seed{};
  mixed.generate(seed.begin(), seed.end());
  return seed[0];
}

// seed_ must be set before emplacePlayer, which derives each player's seed from it: a game seed of
// 100 gives 101 and 102.
void ComputerSeats::seat(std::uint32_t gameSeed) {
  seed_ = gameSeed;
  own_.seed(gameSeed);
  for (const int player : kPlayers) {
    if (levels_[player] > 0) emplacePlayer(player);
  }
}

void ComputerSeats::takeOverNamedPlayers(const Game& game) {
  // The first player whose name is asked, or 3 when no name is.
  int naming = 3;
  if (game.keys.waiting() && game.keys.topic() == HelpTopic::names) {
    naming = game.keys.asked() == Seat::player2 ? 2 : 1;
  }
  for (const int player : kPlayers) {
    // A name still being asked does not count: while player 2 types, naming is 2 and only player
    // 1's name is compared. A chosen level goes before the name.
    const bool named = player < naming && game.state.playerNames[player] == kComputerName;
    const int level = chosen_[player] > 0 ? chosen_[player] : (named ? kDefaultComputerLevel : 0);
    if (level == levels_[player]) continue;
    levels_[player] = level;
    // A computer player already there stays as it is; planFor builds a new one at the current
    // level for each turn question.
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
  if (playsBoth() || game.replaying != nullptr) return true;
  const Seat seat = game.keys.asked();
  // With one person in the game, the target and any question open to both seats are left to that
  // person.
  if (seat == Seat::either || game.keys.question().asked == Asked::target) return false;
  return levels_[seat == Seat::player1 ? kFirstPlayer : kSecondPlayer] > 0;
}

void ComputerSeats::planFor(const Game& game) {
  // One question is planned at a time, so repeated calls change nothing while entries or a thought
  // are pending.
  if (!plan_.empty() || thinking_ || !game.keys.waiting() || !plays(game)) return;
  if (game.replaying != nullptr) {
    planRecorded(game);
    return;
  }
  const GameState& state = game.state;
  const SessionQuestion& question = game.keys.question();
  const Seat seat = question.seat;
  const int player = seat == Seat::player2 ? 2 : (seat == Seat::player1 ? 1 : state.currentPlayer);
  switch (question.asked) {
    case Asked::title:
    case Asked::result:
      plan_.push_back({kDemoPause, keyInput(keys::kEnter)});
      return;
    case Asked::names:
      planName(player);
      return;
    case Asked::target:
      planTarget();
      return;
    case Asked::turn: {
      // Each decision draws from a generator seeded from the record, so that a game taken
      // back or resumed meets the same answers again.
      ComputerPlayer& computer =
          players_[player].emplace(levels_[player], decisionSeed(*game.recorder->game(), player));
      thinker_.prepare(computer);
      startThought(computer, state, question.turn);
      return;
    }
  }
}

void ComputerSeats::planHint(const Game& game) {
  const Question& question = game.keys.question().turn;
  assert(question.kind == QuestionKind::claim && !plays(game));
  // Comes before hinter_ is replaced, because a running thought refers to the player it was
  // started with.
  dropPlan();
  hinter_.emplace(kHighestComputerLevel, decisionSeed(*game.recorder->game(), question.player));
  thinker_.prepare(*hinter_);
  hinting_ = true;
  startThought(*hinter_, game.state, question);
}

void ComputerSeats::startThought(ComputerPlayer& computer, const GameState& state,
                                 const Question& question) {
  thinking_ = true;
  thoughtBegan_ = Clock::now();
  cursor_ = cursorField(state);
  question_ = question;
  // The thought works on its own Position but refers to this object and the computer, so both must
  // outlive it. It writes answer_, which is read only once thinker_ is done.
  thinker_.start([this, &computer, position = Position(state),
                  kind = question.kind](const std::atomic<bool>& stop) {
    computer.stopWhen(&stop);
    answer_ = answerOf(computer, position, kind);
    computer.stopWhen(nullptr);
  });
  (void)planThought();
}

bool ComputerSeats::planThought() {
  if (!thinker_.done()) return false;
  thinking_ = false;
  if (hinting_) {
    // A tip walks the cursor and leaves the claim to the person.
    planWalk(answer_.field, kBoardSize, milliseconds(0), std::nullopt);
    // When the walk is empty, takeInput has no last step on which to end the tip, so it ends here.
    hinting_ = !plan_.empty();
    return true;
  }
  // The pauses of the walk count from the start of the thought, so a person sees the same
  // pace whether the computer thought long or not.
  planAnswer(question_, answer_,
             std::chrono::duration_cast<milliseconds>(Clock::now() - thoughtBegan_));
  return true;
}

void ComputerSeats::planAnswer(const Question& question, Answer answer, milliseconds thought,
                               std::optional<Field> leftAt) {
  // Thinking time is taken off the pause, down to 60 ms: a thought of 100 ms leaves 300, one of
  // 1000 ms leaves 60.
  const milliseconds answerAfter = kAnswerAfter - std::min(thought, kAnswerAfter - kStep);
  // A 2x2 block reaches one field beyond its top-left one, so its cursor stays within rows and
  // columns 1 to 8.
  const int last = question.kind == QuestionKind::block ? kBoardSize - 1 : kBoardSize;
  if (answer.kind == Answer::Kind::field) {
    const bool claim = question.kind == QuestionKind::claim;
    planWalk(answer.field, last, (claim ? kClaimAfter : kPickAfter) - thought, answer);
  } else if (leftAt) {
    // A choice given up where a record says the cursor was left: it walks there first.
    planWalk(*leftAt, last, kPickAfter - thought, answer);
  } else {
    plan_.push_back({answerAfter, SeatInput{{}, answer, {}}});
  }
}

void ComputerSeats::planRecorded(const Game& game) {
  const SessionQuestion& asked = game.keys.question();
  if (asked.asked != Asked::turn) {
    plan_.push_back({kDemoPause, keyInput(keys::kEnter)});
    return;
  }
  // The position in the recording belongs to following_, so another recording starts again at its
  // first answer.
  if (following_ != game.replaying) {
    following_ = game.replaying;
    nextRecorded_ = 0;
  }
  // At the end nothing is planned, which playedOut recognises once the last entry has been taken.
  if (nextRecorded_ == following_->size()) return;
  const RecordedAnswer& recorded = (*following_)[nextRecorded_++];
  cursor_ = cursorField(game.state);
  planAnswer(asked.turn, recorded.answer, milliseconds(0), recorded.cursor);
}

bool ComputerSeats::playedOut(const Game& game) const {
  return game.replaying != nullptr && following_ == game.replaying &&
         nextRecorded_ == following_->size() && plan_.empty() && game.keys.waiting() &&
         game.keys.question().asked == Asked::turn;
}

// Needs an empty queue, since the size of plan_ is taken as the length of the walk. A claim
// without thinking time waits 500 - 120 = 380 ms after one step; from two steps on, the minimum of
// 350 applies.
void ComputerSeats::planWalk(Field target, int last, milliseconds atLeast,
                             std::optional<Answer> answer) {
  for (const Field step : cursorWalk(cursor_, target, last)) {
    plan_.push_back({kWalkStep, SeatInput{{}, {}, step}});
  }
  if (!answer) return;
  const milliseconds walked = kWalkStep * static_cast<int>(plan_.size());
  plan_.push_back({std::max(kOnChosenField, atLeast - walked), SeatInput{{}, *answer, {}}});
}

// The number tells the two names apart when the computer plays both. Typing then counts towards
// the demo pause: ten letters take 1200 ms and leave 1800 before Enter.
void ComputerSeats::planName(int player) {
  std::string name(kComputerName);
  if (playsBoth()) name.append(" ").append(std::to_string(player));
  for (const char letter : name) plan_.push_back({kLetter, keyInput(std::string(1, letter))});
  const milliseconds typed = kLetter * static_cast<int>(name.size());
  const milliseconds pause = playsBoth() ? kDemoPause - typed : kNameEnterAfter;
  plan_.push_back({std::max(kStep, pause), keyInput(keys::kEnter)});
}

void ComputerSeats::planTarget() {
  const int target = drawNumber(own_, kHighestTarget);
  // The dialog has to start at 1: a target of 4 takes three presses, 180 ms, and leaves 2820
  // before Enter.
  for (int step = 1; step < target; ++step) plan_.push_back({kStep, keyInput(keys::kRight)});
  const milliseconds walked = kStep * (target - 1);
  plan_.push_back({std::max(kStep, kDemoPause - walked), keyInput(keys::kEnter)});
}

// No value means that there is nothing to wait for: neither a thought nor an entry.
std::optional<milliseconds> ComputerSeats::nextDelay() const {
  if (thinking_) return kThinkingLook;
  if (plan_.empty()) return std::nullopt;
  return plan_.front().delay;
}

std::optional<SeatInput> ComputerSeats::takeInput() {
  if (thinking_) {
    (void)planThought();
    // Even if the thought has just ended, nothing is handed out yet, because the first entry's own
    // delay has still to pass.
    return std::nullopt;
  }
  assert(!plan_.empty());
  SeatInput input = std::move(plan_.front().input);
  plan_.pop_front();
  if (plan_.empty()) hinting_ = false;
  return input;
}

// The flags go with the queue; with thinking_ left set, takeInput would keep looking for a thought
// that was given up.
void ComputerSeats::dropPlan() {
  thinker_.cancel();
  thinking_ = false;
  hinting_ = false;
  plan_.clear();
}

}  // namespace karomatik
