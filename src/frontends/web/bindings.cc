// The functions the page calls: start a game, press keys and taps, run the computer's timer,
// and read the screen and the tones out of the module's memory.
#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/web/web_game.h"

namespace {

std::unique_ptr<karomatik::WebGame> game;
// Per cell: code page 437 code, foreground, background, blink; then the border colour.
std::array<std::uint8_t, karomatik::kScreenRows * karomatik::kScreenCols * 4 + 1> cells;
std::string rowText;
std::vector<std::int32_t> tones;  // pairs of frequency and length in milliticks

}  // namespace

extern "C" {

// (Re)starts the program; each level is 0 for a person or 1 to 4 for the computer.
EMSCRIPTEN_KEEPALIVE void karomatik_start(const char* clock, int level1, int level2) {
  karomatik::PerPlayer<int> levels;
  levels[1] = level1;
  levels[2] = level2;
  game.reset();
  game = std::make_unique<karomatik::WebGame>(clock, levels);
}

EMSCRIPTEN_KEEPALIVE int karomatik_press(const char* name) {
  return game->press(name) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void karomatik_tap(int row, int col) {
  game->tap(row, col);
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
  const karomatik::TextScreen& screen = game->screen();
  std::size_t at = 0;
  for (int row = 1; row <= karomatik::kScreenRows; ++row) {
    for (int col = 1; col <= karomatik::kScreenCols; ++col) {
      const karomatik::Cell& cell = screen.cell(row, col);
      cells[at++] = cell.code;
      cells[at++] = cell.fg;
      cells[at++] = cell.bg;
      cells[at++] = cell.blink ? 1 : 0;
    }
  }
  cells[at] = static_cast<std::uint8_t>(screen.border());
  return cells.data();
}

// Row `row` (1 to 25) as UTF-8 text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* karomatik_row_text(int row) {
  rowText = game->screen().rowText(row);
  return rowText.c_str();
}

// The tones queued since the last call, as karomatik_tone_count() pairs of frequency and
// length in thousandths of a tick.
EMSCRIPTEN_KEEPALIVE const std::int32_t* karomatik_take_tones() {
  tones.clear();
  for (const karomatik::Tone& tone : game->console().takeTones()) {
    tones.push_back(tone.hz);
    tones.push_back(static_cast<std::int32_t>(tone.ticks * 1000 + 0.5));
  }
  return tones.data();
}

EMSCRIPTEN_KEEPALIVE int karomatik_tone_count() {
  return static_cast<int>(tones.size() / 2);
}

}  // extern "C"
