// The game's only door to the world: the text screen, keys, tones, the clock and random
// numbers. Game code gets a Console& and touches nothing else.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <string_view>

#include "console/portable_random.h"
#include "console/text_screen.h"

namespace karomatik {

// Thrown by endProgram(); caught in main, so every destructor (the terminal's too) runs.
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
  [[nodiscard]] TextScreen& screen() { return screen_; }
  [[nodiscard]] const TextScreen& screen() const { return screen_; }

  // --- keyboard ---
  // Never waits: the next key typed ahead, or "" when none is waiting.
  [[nodiscard]] virtual std::string readKey() = 0;
  // Shows the screen, then blocks (using no CPU) until a key comes, and returns it.
  [[nodiscard]] virtual std::string waitKey() = 0;

  // --- speaker ---
  // Queues a tone of `hz` (at least 37) for `ticks` of 1/18.2 s; returns at once unless
  // 32 tones are already waiting.
  virtual void playTone(int hz, double ticks) = 0;
  // The short tone that refuses a field: 800 Hz for 4.5 ticks.
  virtual void beep() { playTone(800, 4.5); }

  // --- clock, random numbers, end ---
  // The local time of day as "hh:mm:ss".
  [[nodiscard]] virtual std::string clockTime() = 0;
  // Uniform in [0, 1).
  [[nodiscard]] virtual double random() { return random_.next(); }
  virtual void seedRandom(unsigned seed) { random_.seed(seed); }
  // Ends the program at once, leaving the screen as it is.
  [[noreturn]] void endProgram() { throw ProgramEnd{}; }

 private:
  TextScreen screen_;
  PortableRandom random_;
};

}  // namespace karomatik
