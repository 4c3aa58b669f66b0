// The game's only door to the world: the screen model it owns, written here, and the front
// end's speaker, clock and random numbers (ConsoleIo). The session and the screens get a
// Console&; keys come in through the session, and only a front end's loop waits for them
// (WaitingConsole).
#pragma once

#include <cassert>
#include <optional>
#include <string_view>

#include "console/console_io.h"
#include "console/text_screen.h"
#include "console/tone.h"
#include "rules/random.h"

namespace karomatik {

class Console : public ConsoleIo {
 public:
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

  // --- speaker, random numbers: what most front ends take as they are ---
  // 800 Hz for 4.5 ticks.
  void beep() override { playTone(kBeepTone.hz, kBeepTone.ticks); }
  // A portable generator of the console's own.
  [[nodiscard]] Random& random() override { return random_; }

 private:
  TextScreen screen_;
  PortableRandom random_;
};

}  // namespace karomatik
