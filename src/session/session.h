// The game's midend: the whole program resumed one key at a time. It asks a seat for each key
// and never blocks; a front end waits for the key and presses it, or, at a seat the computer
// plays, waits until the computer's key is due and has it pressed. F1 from any seat shows the
// help over the screen until the next key.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "record/game_recorder.h"
#include "rules/per_player.h"
#include "rules/question.h"
#include "session/computer_seats.h"
#include "session/game.h"
#include "session/help_overlay.h"
#include "session/seat.h"
#include "session/session_question.h"
#include "session/task.h"
#include "session/thinker.h"

namespace karomatik {

// How a session meets the game record.
struct SessionRecording {
  // Where every game is recorded as it is played, a game played back too (nullptr: the
  // session keeps its own record, for undo, in memory).
  GameRecorder* recorder = nullptr;
  // A game to continue where its record ends, instead of the title: its seats play as
  // recorded (the computer's at their levels), and the program goes on after it as ever.
  std::optional<GameRecord> resume;
  // Games to play back instead of the program, which ends after them.
  std::vector<GameRecord> replay;
};

class Session {
 public:
  // Starts the program on `console` (seed, title) with screens in `style`, the computer
  // playing each player whose `computerLevel` is 1 to 4 (0 for a person) and thinking on
  // `thinker` (nullptr: at once, within the key before its turn), and runs it to its first key
  // wait. The thinker must outlive the session.
  // With `recording`, the games are recorded, or the program continues or plays back
  // recorded games instead (the seats of `computerLevel` then count for nothing).
  explicit Session(Console& console, ScreenStyle style = {}, PerPlayer<int> computerLevel = {},
                   Thinker* thinker = nullptr, SessionRecording recording = {});

  // A person's key. Gives the waiting step `key` and runs the program until it waits again or
  // ends; F1, and any key while the help is shown, go to the help instead. While the computer
  // is asked, only Esc counts (when the computer plays both, it ends the computer's play there
  // and does what the screen says), and the rest are dropped. Returns whether the key was
  // taken.
  // In a game against the computer, Backspace during the person's turn takes back his last
  // turn and the computer's answer to it. While recorded games are played back, Space
  // pauses and goes on, Right gives the next answer while paused, and Esc ends the program.
  // With hints offered, F2 during a person's claim walks his cursor to the field the
  // computer's level 4 would claim there, without claiming it; any key, tap or answer during
  // that thought or walk ends it first and then acts as ever. Requires: !finished().
  bool press(std::string key);

  // Lets F2 give a person a tip in his claims (offered where every seat plays at this screen,
  // not over the network). Off by default: then F2 stays ignored and the help as it was.
  void offerHints() {
    hints_ = true;
    afterKey();
  }

  // An answer to the turn's question given straight, for everyone but a person at the keys
  // (a record played back, a tap on the page, a peer): taken when the turn asks at a seat the
  // computer does not play, the help is closed and the answer is legal (isLegal); a field
  // answer puts the cursor on it as the keys would. Returns whether it was taken. Requires:
  // !finished().
  bool answer(Answer answer);

  // Puts the visible cursor of the turn's question on `field` (a tap), as the cursor keys
  // would walk it there; taken when a field or a block is asked at a seat the computer does
  // not play, the help is closed and the cursor may stand there (a block's top-left field in
  // rows and columns 1 to 8). Returns whether it was taken. Requires: !finished().
  bool point(Field field);

  // Ends the game under way, whatever it asks, as the current player's Esc on his move does:
  // back to the name entry (the help, if shown, closed first). On the name entry it ends the
  // program, as Esc there does, unless it only closed the help there. Requires: !finished().
  void abandon();

  // What the program waits for and from whom, with the turn's legal answers. Requires:
  // !finished().
  [[nodiscard]] const SessionQuestion& question() const { return game_.keys.question(); }

  // How long after the last key the computer's next key is due, while the computer is asked
  // (while it thinks: how soon to call pressComputerKey again).
  [[nodiscard]] std::optional<std::chrono::milliseconds> computerKeyDelay() const;
  // Gives the computer's next input (a key of a name, a step of its cursor's walk, its
  // answer), unless it still thinks.
  // Requires: computerKeyDelay().
  void pressComputerKey();

  // Whether F2's tip is thought about or walked now: the computer's keys are due, yet the
  // person is asked, and any input of his ends the tip first.
  [[nodiscard]] bool hintUnderWay() const { return computers_.hinting(); }
  // Whether the program has ended (Esc on the name entry, or while games are played back).
  [[nodiscard]] bool finished() const { return left_ || program_.done(); }
  // Whose key the program waits for. Requires: !finished().
  [[nodiscard]] Seat seatAsked() const { return game_.keys.asked(); }
  // Whether the help covers the screen, so that the next key only closes it.
  [[nodiscard]] bool helpShown() const { return help_.open(); }
  // The game's record, for front ends and tests that watch it.
  [[nodiscard]] const Game& game() const { return game_; }

 private:
  // Passes on an error a step ended with; lets the computer take over the players named for
  // it and plan the keys of its wait.
  void afterKey();
  // The keys of a play-back: Space, Right and Esc.
  bool pressWhileReplaying(const std::string& key);
  // The answer from which Backspace takes the game back now, if it does.
  [[nodiscard]] std::optional<std::size_t> undoPoint() const;
  // Takes the game back to where the answer `from` was asked.
  void takeBack(std::size_t from);
  // In a game against the computer, the person's claim starts with the cursor on the field
  // the computer claimed last (as the record tells, so a resumed or taken-back game shows
  // the same), so that he sees where it played.
  void startFromComputersClaim();

  Game game_;
  HelpOverlay help_;
  ThinkAtOnce thinkAtOnce_;
  ComputerSeats computers_;
  GameRecorder ownRecorder_;
  bool replaying_ = false;
  std::vector<GameRecord> replayGames_;
  bool paused_ = false;
  bool stepping_ = false;  // paused, but giving one answer
  bool left_ = false;
  bool hints_ = false;
  // The answers recorded when the person's claim last started from the computer's.
  std::optional<std::size_t> placedAfter_;
  Task<void> program_;
};

}  // namespace karomatik
