// One run of the game in the page: the console, the session and the options it was started
// with, driven by keys, taps and the computer's timer, its game under way recorded for the
// page to keep; restarted when the options change, or from a kept record after a reload.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/web/web_console.h"
#include "present/help_screen.h"
#include "present/screen_style.h"
#include "record/game_record.h"
#include "record/game_recorder.h"
#include "rules/per_player.h"
#include "session/game_state.h"
#include "session/session.h"

namespace karomatik {

class WebGame {
 public:
  // Starts the program with the computer at the levels of `computerLevel` (0 for a person),
  // seeded from `clock` ("hh:mm:ss"), its screens in `style`; with `resume` (a record that
  // checkRecord takes, its game under way) the program continues that game instead.
  WebGame(std::string clock, PerPlayer<int> computerLevel, ScreenStyle style = {},
          std::optional<GameRecord> resume = std::nullopt);
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // Presses the key named as key_names.h names it; false when the name is unknown, the
  // program has ended or the session dropped the key.
  bool press(std::string_view name);
  // F2 during a person's claim walks his cursor to level 4's tip (Session::offerHints).
  // A tap on screen cell `row`, `col` (1-based): on the board while a person moves or picks,
  // it walks the cursor to the tapped field, or claims it when the cursor stands there
  // already; on the title, the name entry, the target and the result it is Enter.
  void tap(int row, int col);

  [[nodiscard]] std::optional<std::chrono::milliseconds> computerKeyDelay() const {
    return session_.computerKeyDelay();
  }
  void pressComputerKey() { session_.pressComputerKey(); }
  [[nodiscard]] bool finished() const { return session_.finished(); }
  // Whether the player at the keyboard is asked whether to use his extra (J or N).
  [[nodiscard]] bool extraQuestionAsked() const;
  // Whether a person is asked for the key (not the computer, not after the end); during F2's
  // tip he is, while the computer walks his cursor.
  [[nodiscard]] bool personAsked() const;

  // The screen the key wait stands on; requires: personAsked() or computerKeyDelay().
  [[nodiscard]] HelpTopic topic() const { return session_.game().keys.topic(); }
  [[nodiscard]] bool helpShown() const { return session_.helpShown(); }
  // The game's record as the session keeps it: the board, scores, names and cursor.
  [[nodiscard]] const GameState& state() const { return session_.game().state; }

  // The record of the game under way, as its text; empty when no game is under way.
  [[nodiscard]] std::string recordOfGameUnderWay() const;

  [[nodiscard]] const TextScreen& screen() const { return console_.screen(); }
  [[nodiscard]] WebConsole& console() { return console_; }

 private:
  WebConsole console_;
  GameRecorder recorder_;
  Session session_;
};

}  // namespace karomatik
