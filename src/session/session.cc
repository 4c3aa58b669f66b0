#include "session/session.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "console/keys.h"
#include "session/flow.h"
#include "session/game_recording.h"
#include "session/recorded_program.h"

namespace karomatik {
namespace {

// How long the last position of a record that ends before its game did stays on the screen.
constexpr std::chrono::milliseconds kPlayedOutPause{3000};

// The first answer of the run of answers by one player that ends just before `end`.
std::size_t runStart(const std::vector<RecordedAnswer>& answers, std::size_t end) {
  if (end == 0) return 0;
  const int player = answers[end - 1].player;
  while (end > 0 && answers[end - 1].player == player) --end;
  return end;
}

}  // namespace

Session::Session(Console& console, ScreenStyle style, PerPlayer<int> computerLevel,
                 Thinker* thinker, SessionRecording recording)
    : game_(console, style),
      computers_(recording.resume           ? recording.resume->computerLevel
                 : recording.replay.empty() ? computerLevel
                                            : PerPlayer<int>{},
                 thinker != nullptr ? *thinker : thinkAtOnce_),
      replaying_(!recording.replay.empty()),
      replayGames_(std::move(recording.replay)),
      program_(runProgram(game_)) {
  game_.recorder = recording.recorder != nullptr ? recording.recorder : &ownRecorder_;
  if (recording.resume) {
    const GameRecord& kept = *recording.resume;
    game_.seatLevels = kept.computerLevel;
    game_.recorder->begin(kept);
    for (const RecordedAnswer& answer : kept.answers) game_.recorder->answered(answer);
    program_ = continueProgram(game_, kept, kept.answers.size());
  } else if (replaying_) {
    program_ = replayProgram(game_, replayGames_);
  }
  program_.start();
  computers_.seat(game_.seed);
  afterKey();
}

bool Session::press(std::string key) {
  assert(!finished());
  if (replaying_) return pressWhileReplaying(key);
  computers_.endHint();
  if (computers_.plays(game_)) {
    if (key != keys::kEsc) return false;
    computers_.dropPlan();
    // Esc in the demo does what its screen says, with people at both seats from then on.
    if (computers_.playsBoth()) computers_.leaveToPeople();
  } else if (help_.take(game_, key)) {
    return true;
  } else if (key == keys::kBackspace && game_.undoable) {
    takeBack(*undoPoint());
    return true;
  } else if (key == keys::kF2 && game_.hintable) {
    computers_.planHint(game_);
    return true;
  }
  game_.keys.deliver(std::move(key));
  afterKey();
  return true;
}

bool Session::pressWhileReplaying(const std::string& key) {
  if (key == keys::kEsc) {
    computers_.dropPlan();
    left_ = true;
  } else if (key == " ") {
    paused_ = !paused_;
    stepping_ = false;
  } else if (key == keys::kRight && paused_) {
    stepping_ = true;
  } else {
    return false;
  }
  return true;
}

std::optional<std::chrono::milliseconds> Session::computerKeyDelay() const {
  if (finished() || (paused_ && !stepping_)) return std::nullopt;
  if (replaying_ && computers_.playedOut(game_)) return kPlayedOutPause;
  return computers_.nextDelay();
}

bool Session::answer(Answer answer) {
  assert(!finished());
  computers_.endHint();
  const SessionQuestion& asked = game_.keys.question();
  if (help_.open() || computers_.plays(game_) || asked.asked != Asked::turn ||
      !isLegal(asked.turn, answer)) {
    return false;
  }
  game_.keys.deliver(SeatInput{{}, answer, {}});
  afterKey();
  return true;
}

bool Session::point(Field field) {
  assert(!finished());
  computers_.endHint();
  const SessionQuestion& asked = game_.keys.question();
  const bool onBoard = asked.asked == Asked::turn && asked.turn.kind != QuestionKind::useExtra;
  if (help_.open() || computers_.plays(game_) || !onBoard) return false;
  const int last = asked.turn.kind == QuestionKind::block ? kBoardSize - 1 : kBoardSize;
  if (field.row < 1 || field.row > last || field.col < 1 || field.col > last) return false;
  game_.keys.deliver(SeatInput{{}, {}, field});
  afterKey();
  return true;
}

void Session::abandon() {
  assert(!finished());
  computers_.dropPlan();
  const bool atNames = game_.keys.question().asked == Asked::names;
  if (help_.open()) {
    (void)help_.take(game_, keys::kEsc);
    // The name entry under the help is where an abandoned game goes.
    if (atNames) return;
  }
  // Every wait of a game gives way to the Esc of an abandoned game, and the step over it goes
  // back to the name entry; on the name entry the Esc ends the program, as a person's does.
  game_.keys.setAbandoning(!atNames);
  game_.keys.deliver(std::string(keys::kEsc));
  game_.keys.setAbandoning(false);
  afterKey();
}

void Session::pressComputerKey() {
  assert(computerKeyDelay());
  if (replaying_ && computers_.playedOut(game_)) {
    // The record ended before its game did: left there, and on to the next one, if any.
    recordGameEnd(game_, false);
    std::size_t next = 0;
    while (&replayGames_[next].answers != game_.replaying) ++next;
    program_ = replayProgram(game_, std::span(replayGames_).subspan(next + 1));
    program_.start();
    stepping_ = false;
    afterKey();
    return;
  }
  std::optional<SeatInput> input = computers_.takeInput();
  if (!input) return;
  const bool answered = computers_.nextDelay() == std::nullopt;
  game_.keys.deliver(*std::move(input));
  // A step while paused ends with the last input of one answer.
  if (answered) stepping_ = false;
  afterKey();
}

std::optional<std::size_t> Session::undoPoint() const {
  if (replaying_ || !game_.keys.waiting() || game_.keys.question().asked != Asked::turn ||
      !game_.recorder->underWay()) {
    return std::nullopt;
  }
  const PerPlayer<int>& levels = computers_.levels();
  const int person = game_.keys.question().turn.player;
  if (levels[person] != 0 || levels[opponentOf(person)] == 0) return std::nullopt;
  // Back over what the person answered in this turn, the computer's turn, and his own before.
  const std::vector<RecordedAnswer>& answers = game_.recorder->game()->answers;
  std::size_t from = answers.size();
  if (from > 0 && answers[from - 1].player == person) from = runStart(answers, from);
  const std::size_t computerFrom = runStart(answers, from);
  if (computerFrom == from || computerFrom == 0) return std::nullopt;
  return runStart(answers, computerFrom);
}

void Session::takeBack(std::size_t from) {
  computers_.dropPlan();
  placedAfter_.reset();
  game_.recorder->takeBack(from);
  program_ = continueProgram(game_, *game_.recorder->game(), from);
  program_.start();
  afterKey();
}

void Session::afterKey() {
  if (program_.done()) {
    program_.result();
    return;
  }
  if (!replaying_) {
    computers_.takeOverNamedPlayers(game_);
    game_.seatLevels = computers_.levels();
  }
  startFromComputersClaim();
  computers_.planFor(game_);
  game_.undoable = undoPoint().has_value();
  const SessionQuestion& asked = game_.keys.question();
  game_.hintable = hints_ && !replaying_ && game_.keys.waiting() && asked.asked == Asked::turn &&
                   asked.turn.kind == QuestionKind::claim && !computers_.plays(game_);
}

void Session::startFromComputersClaim() {
  const SessionQuestion& asked = game_.keys.question();
  if (replaying_ || !game_.recorder->underWay() || asked.asked != Asked::turn ||
      asked.turn.kind != QuestionKind::claim) {
    return;
  }
  const int person = asked.turn.player;
  if (game_.seatLevels[person] != 0 || game_.seatLevels[opponentOf(person)] == 0) return;
  // Once at the start of the claim: the person's own steps back to the top left stay his.
  const std::vector<RecordedAnswer>& answers = game_.recorder->game()->answers;
  if (placedAfter_ == answers.size()) return;
  placedAfter_ = answers.size();
  const auto lastClaim = std::find_if(answers.rbegin(), answers.rend(), [](const auto& answer) {
    return answer.question == QuestionKind::claim;
  });
  // Where an extra of his turn left the cursor, it stays.
  if (lastClaim == answers.rend() || lastClaim->player == person ||
      cursorField(game_.state) != Field{1, 1}) {
    return;
  }
  game_.keys.deliver(SeatInput{{}, {}, lastClaim->answer.field});
}

}  // namespace karomatik
