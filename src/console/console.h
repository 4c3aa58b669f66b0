// The game's only door to the world: the text screen, keys, tones, the clock and random
// numbers. The session and the screens get a Console&; only a front end's loop waits for keys.
#pragma once

#include <cassert>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "console/tone.h"
#include "rules/random.h"

namespace karomatik {

// Thrown by a front end's key wait when a signal or a lost terminal ends the program; caught
// in main, so every destructor (the terminal's too) runs.
struct ProgramEnd {};

class Console {
 public:
  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  virtual ~Console() = default;

  // --- screen, all kept in the TextScreen model ---
  // The 80-column colour text mode: a blank screen in light grey on black.
  void initScreen();
  void clearScreen() { screen_.clearScreen(); }
  void setColor(int fg) { screen_.setForeground(fg); }
  void setColor(std::optional<int> fg, std::optional<int> bg = std::nullopt,
                std::optional<int> border = std::nullopt) {
    screen_.setColor(fg, bg, border);
  }
  void moveCursor(int row, int col) { screen_.moveCursor(row, col); }
  void writeText(std::string_view utf8) { screen_.writeText(utf8); }
  // Writes code page 437 codes as they are, the way writeText writes the text they stand
  // for: for fixed texts drawn thousands of times a game, converted once.
  void writeCodes(std::string_view codes) { screen_.writeCodes(codes); }
  void newLine() { screen_.newLine(); }
  void writeNumber(std::string_view format, double value) { screen_.writeNumber(format, value); }
  // One line of fixed text: moveCursor(row, col), writeText(utf8), newLine(). Requires: row
  // below 24, where a line end would scroll the screen.
  void writeLineAt(int row, int col, std::string_view utf8) {
    assert(row < 24);
    moveCursor(row, col);
    writeText(utf8);
    newLine();
  }
  // Text on row 25 from column 1, without a line end: one there would scroll the screen.
  void writeBottomRow(std::string_view utf8) {
    moveCursor(kScreenRows, 1);
    writeText(utf8);
  }
  [[nodiscard]] TextScreen& screen() { return screen_; }
  [[nodiscard]] const TextScreen& screen() const { return screen_; }

  // --- keyboard, for the front end's loop alone ---
  // Shows the screen, then blocks (using no CPU) until a key comes, and returns it.
  [[nodiscard]] virtual std::string waitKey() = 0;
  // Shows the screen, then waits (using no CPU) for a key at most `timeout`; nothing when the
  // time passed first. Consoles without a clock to wait on give nothing at once.
  [[nodiscard]] virtual std::optional<std::string> waitKeyFor(std::chrono::milliseconds timeout) {
    (void)timeout;
    return std::nullopt;
  }

  // --- speaker ---
  // Queues a tone of `hz` (at least 37) for `ticks` of 1/18.2 s; returns at once unless
  // 32 tones are already waiting.
  virtual void playTone(int hz, double ticks) = 0;
  // The short tone that refuses a field: 800 Hz for 4.5 ticks.
  virtual void beep() { playTone(kBeepTone.hz, kBeepTone.ticks); }

  // --- clock, random numbers ---
  // The local time of day as "hh:mm:ss".
  [[nodiscard]] virtual std::string clockTime() = 0;
  // The game's random numbers, seeded by the game at start-up.
  [[nodiscard]] virtual Random& random() { return random_; }

 private:
  TextScreen screen_;
  PortableRandom random_;
};

}  // namespace karomatik
