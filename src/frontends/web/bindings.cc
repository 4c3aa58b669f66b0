// The functions the page calls: start a game, press keys and taps, run the computer's timer,
// and read the screen and the tones out of the module's memory.
#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "frontends/web/screen_cells.h"
#include "frontends/web/status_words.h"
#include "frontends/web/web_game.h"
#include "record/record_rules.h"

namespace {

std::unique_ptr<karomatik::WebGame> game;
karomatik::web::ScreenCells cells;
std::string rowText;
// What the page tells in words: see karomatik_status().
karomatik::web::StatusWords status;
std::string playerName;
std::string recordOfGame;
std::vector<std::int32_t> tones;

}  // namespace

extern "C" {

// (Re)starts the program; each level is 0 for a person or 1 to 4 for the computer; with
// `patterns` player 2's fields are shaded.
EMSCRIPTEN_KEEPALIVE void karomatik_start(const char* clock, int level1, int level2, int patterns) {
  karomatik::PerPlayer<int> levels;
  levels[karomatik::kFirstPlayer] = level1;
  levels[karomatik::kSecondPlayer] = level2;
  game.reset();
  game = std::make_unique<karomatik::WebGame>(clock, levels,
                                              karomatik::ScreenStyle{.patterns = patterns != 0});
}

// Starts the program anew to continue the one game under way in `record` (a text the page
// kept from karomatik_record); false, with nothing started, when the record does not hold
// exactly that or the rules do not take it.
EMSCRIPTEN_KEEPALIVE int karomatik_resume(const char* clock, int level1, int level2, int patterns,
                                          const char* record) {
  karomatik::RecordReading reading = karomatik::readPlayableRecords(record);
  if (reading.error || reading.games.size() != 1 || reading.games.front().end) return 0;
  karomatik::PerPlayer<int> levels;
  levels[karomatik::kFirstPlayer] = level1;
  levels[karomatik::kSecondPlayer] = level2;
  game.reset();
  game = std::make_unique<karomatik::WebGame>(clock, levels,
                                              karomatik::ScreenStyle{.patterns = patterns != 0},
                                              std::move(reading.games.front()));
  return 1;
}

// The record of the game under way as text (empty when none is), valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* karomatik_record() {
  recordOfGame = game->recordOfGameUnderWay();
  return recordOfGame.c_str();
}

// Plays a short game of two persons on a game of its own and forgets it: the browser compiles
// the module's code as it is first run, which the person's first keys then need not wait for.
EMSCRIPTEN_KEEPALIVE void karomatik_warm_up() {
  karomatik::WebGame warm("00:00:00", {});
  for (const char* key : {"Space", "A", "Enter", "B", "Enter", "Right", "Enter", "F1", "Enter", "n",
                          "j", "Down", "Right", "Enter", "Left", "Enter", "Up", "Enter"}) {
    (void)warm.press(key);
  }
  warm.tap(9, 12);
  (void)warm.console().takeTones();
}

EMSCRIPTEN_KEEPALIVE int karomatik_press(const char* name) {
  return game->press(name) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void karomatik_tap(int row, int col) {
  game->tap(row, col);
}

// Whether a person is asked (also during F2's tip, while the computer walks his cursor).
EMSCRIPTEN_KEEPALIVE int karomatik_person_asked() {
  return game->personAsked() ? 1 : 0;
}

// Milliseconds until the computer's key is due, or -1 while a person is asked.
EMSCRIPTEN_KEEPALIVE int karomatik_computer_delay() {
  const auto delay = game->computerKeyDelay();
  return delay ? static_cast<int>(delay->count()) : -1;
}

EMSCRIPTEN_KEEPALIVE void karomatik_press_computer_key() {
  if (game->computerKeyDelay()) game->pressComputerKey();
}

EMSCRIPTEN_KEEPALIVE int karomatik_finished() {
  return game->finished() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int karomatik_extra_question() {
  return game->extraQuestionAsked() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* karomatik_cells() {
  karomatik::web::putCells(game->screen(), cells);
  return cells.data();
}

// The game's record for the page's words: whether the program has ended, whether the computer
// is asked, the screen's topic, whether the help is shown, the current player, both scores,
// the target, the cursor's row and column, then the 81 fields' cell values row by row.
EMSCRIPTEN_KEEPALIVE const std::int32_t* karomatik_status() {
  const bool finished = game->finished();
  karomatik::web::WordsOfGame words = karomatik::web::wordsOfGame(
      game->state(), finished ? -1 : static_cast<int>(game->topic()),
      !finished && game->computerKeyDelay(), !finished && game->helpShown());
  words.finished = finished;
  karomatik::web::putStatus(words, status);
  return status.data();
}

// Player `player`'s name (1 or 2) in the game's character set, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* karomatik_player_name(int player) {
  playerName =
      game->state().playerNames[player == karomatik::kSecondPlayer ? karomatik::kSecondPlayer
                                                                   : karomatik::kFirstPlayer];
  return playerName.c_str();
}

// Row `row` (1 to 25) as UTF-8 text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* karomatik_row_text(int row) {
  rowText = game->screen().rowText(row);
  return rowText.c_str();
}

// The tones queued since the last call, as karomatik_tone_count() pairs of frequency and
// length in thousandths of a tick.
EMSCRIPTEN_KEEPALIVE const std::int32_t* karomatik_take_tones() {
  karomatik::web::putTones(game->console().takeTones(), tones);
  return tones.data();
}

EMSCRIPTEN_KEEPALIVE int karomatik_tone_count() {
  return static_cast<int>(tones.size() / 2);
}

}  // extern "C"
