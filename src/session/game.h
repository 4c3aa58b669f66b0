// The context of the session's steps: the console, the look of the screens, the game's
// record, the key the session was given and the events the rules recorded, owned by the
// session for the whole run.
#pragma once

#include <coroutine>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "present/help_screen.h"
#include "present/screen_style.h"
#include "record/counted_random.h"
#include "record/game_recorder.h"
#include "rules/events.h"
#include "session/game_state.h"
#include "session/seat.h"
#include "session/session_question.h"

namespace karomatik {

// Where a step waiting for a key parks, and where the session puts what it is given.
class KeyMailbox {
 public:
  struct InputWait {
    KeyMailbox& box;
    SessionQuestion question;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) noexcept {
      box.waiting_ = waiting;
      box.question_ = question;
    }
    // The input itself, which stays in the mailbox until the next delivery: a step that reads
    // it before it waits again needs no copy.
    SeatInput&& await_resume() { return std::move(box.input_); }
  };
  struct KeyWait : InputWait {
    std::string await_resume() { return std::move(box.input_.key); }
  };
  // Awaited as `co_await game.keys.next(question)`: suspends the session until the seat asked
  // gives its input, and gives it. `question` names the wait.
  [[nodiscard]] InputWait next(SessionQuestion question) { return {*this, question}; }
  // The wait of a screen that takes keys only (an answer never reaches it): its key.
  [[nodiscard]] KeyWait nextKey(Seat seat, Asked asked) {
    return {{*this, SessionQuestion{seat, asked}}};
  }
  // Whether a step waits, and for what.
  [[nodiscard]] bool waiting() const { return static_cast<bool>(waiting_); }
  [[nodiscard]] const SessionQuestion& question() const { return question_; }
  [[nodiscard]] Seat asked() const { return question_.seat; }
  [[nodiscard]] HelpTopic topic() const { return helpTopicOf(question_); }
  // Hands `input` (or a key) to the waiting step and runs the session until it waits again or
  // ends. Requires: waiting().
  void deliver(SeatInput input);
  void deliver(std::string key);

  // While the game is abandoned, each wait of the game gives way (Session::abandon).
  [[nodiscard]] bool abandoning() const { return abandoning_; }
  void setAbandoning(bool abandoning) { abandoning_ = abandoning; }

 private:
  std::coroutine_handle<> waiting_;
  SessionQuestion question_;
  SeatInput input_;
  bool abandoning_ = false;
};

struct Game {
  explicit Game(Console& io, ScreenStyle look = {})
      : console(io), style(look), draws(io.random()) {}
  Console& console;
  ScreenStyle style;
  GameState state;
  KeyMailbox keys;
  EventLog events;         // what the rules did since the screen last showed it
  std::uint32_t seed = 0;  // of the game's random numbers, from the clock at start-up
  // The game's random numbers (the console's), counted for the record.
  CountedRandom draws;
  // The record of the games (session/game_recording.h); nullptr: none is kept.
  GameRecorder* recorder = nullptr;
  PerPlayer<int> seatLevels;  // the computer's level at each seat, 0 for a person
  // While a record is played back: the answers of its game.
  const std::vector<RecordedAnswer>* replaying = nullptr;
  bool undoable = false;  // whether Backspace takes back the person's move now
  bool hintable = false;  // whether F2 walks the person's cursor to the computer's tip now
};

// Draws what the rules recorded into game.events on the game screen, then forgets it.
void showEvents(Game& game);

}  // namespace karomatik
