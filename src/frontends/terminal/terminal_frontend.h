// Shows the 80x25 text screen model on the real terminal through ncurses: only the cells
// that changed since the last frame, centred in a larger terminal, a notice in a smaller one.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "console/text_screen.h"

struct screen;  // ncurses' terminal, kept out of this header

namespace karomatik {

// Thrown when the game cannot take over the terminal; what() is one line for stderr.
struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Asks the player for a larger window when the terminal is smaller than 80x25, and says how
// to leave without one (the game takes no other key meanwhile).
inline constexpr std::string_view kTooSmallNotice =
    "Bitte vergrößern Sie das Fenster auf mindestens 80x25 Zeichen.";
inline constexpr std::string_view kTooSmallQuitHint = "Strg+C beendet das Spiel.";

// What the game's options ask of the terminal beyond the screen model.
struct TerminalLook {
  // Player 2's fields differ from player 1's in their shade character: every block is sent
  // as the character it is, and the shade gets an ASCII stand-in of its own.
  bool patterns = false;
};

class TerminalFrontend {
 public:
  // Takes over the terminal on standard input and output: no echo, keys byte by byte, no
  // flow control (Ctrl+S and Ctrl+Q are keys), cursor hidden, colours ready. Draws nothing
  // yet; asks a terminal smaller than 80x25 to become 80x25. Throws TerminalUnavailable when
  // they are no terminal or TERM names none that can be drawn on.
  explicit TerminalFrontend(TerminalLook look = {});
  TerminalFrontend(const TerminalFrontend&) = delete;
  TerminalFrontend& operator=(const TerminalFrontend&) = delete;
  // Gives the terminal back as it was: echo, line mode, cursor visible, colours reset; a
  // terminal without an alternate screen is cleared.
  ~TerminalFrontend();

  // Brings the terminal up to `screen` with one refresh, sending only what changed.
  void present(const TextScreen& screen);
  // Learns the terminal's new size; the next present draws everything anew.
  void resize();
  // Gives the terminal back for a while (before the process stops).
  void suspend();
  // Takes the terminal again after suspend or an outside stop; the next present repaints.
  void resume();
  // Rings the terminal's bell (or flashes it where it has none).
  void bell();
  // Whether the terminal is too small for the screen, so present shows the notice instead.
  [[nodiscard]] bool showsNotice() const { return tooSmall(); }

  // Puts the terminal back from a fatal signal's handler; async-signal-safe, does nothing
  // while no frontend holds the terminal.
  static void restoreAfterCrash();

 private:
  enum class Palette { kMonochrome, kEight, kSixteen, kXterm256 };

  // Whether the terminal shows `wanted` already, where it shows `shown`.
  [[nodiscard]] bool looksSame(const Cell& wanted, const Cell& shown) const;
  // `cell` in the form it is sent in: a full block as a blank in its colour where the
  // terminal shows that colour as a background too (one byte instead of three, and only
  // the background's colour code).
  [[nodiscard]] Cell sentForm(const Cell& cell) const;
  [[nodiscard]] bool tooSmall() const;
  void drawNotice();
  void drawBorder(int border);
  void drawCell(int row, int col, const Cell& cell);
  // Draws a field's full block at terminal row `y`, column `x` on a terminal without
  // colours, in characters and attributes that tell the fields apart; false for a block in
  // a colour no field has.
  bool drawMonochromeBlock(int y, int x, const Cell& cell);
  void stopFlowControl();
  [[nodiscard]] short pairFor(int fg, int bg);

  ::screen* terminal_ = nullptr;
  TerminalLook look_;
  bool unicode_ = true;
  bool alternateScreen_ = true;
  Palette palette_ = Palette::kMonochrome;
  bool ownForeground_ = false;  // whether pairs may keep the terminal's own foreground
  // ncurses pair of each fg/bg (fg 16: the terminal's own), 0 until made.
  std::array<short, 17 * 16> pairs_{};
  short nextPair_ = 1;
  std::array<Cell, kScreenRows * kScreenCols> shown_{};
  int shownBorder_ = -1;
  bool repaintAll_ = true;
  bool noticeShown_ = false;
  int top_ = 0;   // terminal row of screen row 1
  int left_ = 0;  // terminal column of screen column 1
};

}  // namespace karomatik
