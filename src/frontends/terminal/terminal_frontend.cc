#include "frontends/terminal/terminal_frontend.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

// term.h names every capability as a macro; these would clash with our own names.
#undef bell
#undef lines
#undef columns

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "frontends/terminal/ascii_row.h"
#include "frontends/terminal/german_ascii.h"

namespace karomatik {
namespace {

struct Rgb {
  int r, g, b;
};

// The sixteen colours of the PC text screen, in its own order (1 blue, 4 red, 6 brown).
constexpr std::array<Rgb, 16> kPcPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// ANSI colour of PC colours 0 to 7 (ANSI orders red before blue).
constexpr std::array<short, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr Rgb xterm256Colour(int index) {
  constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
  if (index >= 232) {
    const int grey = 8 + 10 * (index - 232);
    return {grey, grey, grey};
  }
  const int cube = index - 16;
  return {kCubeLevels[static_cast<std::size_t>(cube / 36)],
          kCubeLevels[static_cast<std::size_t>(cube / 6 % 6)],
          kCubeLevels[static_cast<std::size_t>(cube % 6)]};
}

// The closest colours among xterm's fixed 240 (16 to 255; 0 to 15 are themed by the user).
constexpr std::array<short, 16> nearestXterm256() {
  std::array<short, 16> nearest{};
  for (std::size_t pc = 0; pc < kPcPalette.size(); ++pc) {
    int best = 16;
    long bestDistance = -1;
    for (int index = 16; index < 256; ++index) {
      const Rgb candidate = xterm256Colour(index);
      const long dr = candidate.r - kPcPalette[pc].r;
      const long dg = candidate.g - kPcPalette[pc].g;
      const long db = candidate.b - kPcPalette[pc].b;
      const long distance = dr * dr + dg * dg + db * db;
      if (bestDistance < 0 || distance < bestDistance) {
        best = index;
        bestDistance = distance;
      }
    }
    nearest[pc] = static_cast<short>(best);
  }
  return nearest;
}

constexpr std::array<short, 16> kPcToXterm256 = nearestXterm256();

// Plain-ASCII stand-ins of code page 437 for a terminal that cannot show Unicode: codes 0
// to 31, then 128 to 175 and 224 to 255 (accents dropped, symbols approximated).
constexpr std::string_view kAsciiLow = " oo****..oomfdd*><|!PS_|^v><L-^v";
constexpr std::string_view kAsciiAccented = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--24!<>";
constexpr std::string_view kAsciiGreek = "aBGpSsutFTOd8fen=+><()/~o..vn2# ";
// Codes 179 to 218, the box-drawing characters, as VT100 line-drawing letters (the
// terminal's single lines stand in for the double ones).
constexpr std::string_view kBoxLetters = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";

// xterm's request to make the window 80x25 characters; terminals that do not allow it
// ignore it.
constexpr std::string_view kWindowSizeRequest = "\x1b[8;25;80t";

// How the fields show on a terminal without colours, by the colour the screen model gives
// their blocks: empty fields blank, player 1's "x", player 2's "o", a bright field in bold
// capitals, the cursor in reverse video.
struct MonochromeField {
  std::uint8_t colour;
  char glyph;
  attr_t attributes;
};
constexpr std::array<MonochromeField, 5> kMonochromeFields = {{
    {2, 'x', A_NORMAL},
    {10, 'X', A_BOLD},
    {4, 'o', A_NORMAL},
    {12, 'O', A_BOLD},
    {14, ' ', A_REVERSE},
}};
constexpr std::uint8_t kFullBlock = 219;
constexpr std::uint8_t kDarkShade = 178;
// The foreground of the blank a block is sent as: the terminal's own, so that only the
// background's colour code goes out. No cell of the screen model has it.
constexpr std::uint8_t kOwnForeground = 16;

// Without UTF-8 the dark shade and the full block are both '#': with patterns player 2's
// shaded fields, in his red and light red, get a sign of their own.
constexpr chtype kAsciiSecondPlayerShade = '%';
constexpr std::array<std::uint8_t, 2> kSecondPlayerColours = {4, 12};

// What a fatal signal's handler needs to give the terminal back: written once the
// frontend holds the terminal, read only by restoreAfterCrash.
struct CrashRestore {
  volatile sig_atomic_t armed = 0;
  termios shellMode{};
  std::array<char, 256> reset{};
  std::size_t resetLength = 0;
};
CrashRestore gCrashRestore;

bool hasCapability(const char* name) {
  // tigetstr answers (char*)-1 for a name that is no string capability.
  const auto* notAString = reinterpret_cast<const char*>(-1);  // NOLINT(performance-no-int-to-ptr)
  const char* value = tigetstr(name);
  return value != nullptr && value != notAString;
}

// The bytes that switch off attributes, colours, the hidden cursor and the alternate screen,
// or, on a terminal without one, clear the screen.
void prepareCrashRestore(const termios& shellMode, bool alternateScreen) {
  gCrashRestore.shellMode = shellMode;
  gCrashRestore.resetLength = 0;
  for (const char* name : {"sgr0", "op", "cnorm", alternateScreen ? "rmcup" : "clear"}) {
    if (!hasCapability(name)) continue;
    const std::string_view bytes = tigetstr(name);
    if (gCrashRestore.resetLength + bytes.size() > gCrashRestore.reset.size()) break;
    std::copy(bytes.begin(), bytes.end(), gCrashRestore.reset.begin() + gCrashRestore.resetLength);
    gCrashRestore.resetLength += bytes.size();
  }
}

chtype asciiGlyph(std::uint8_t code) {
  if (code < 32) return static_cast<unsigned char>(kAsciiLow[code]);
  if (code < 127) return code;
  if (code == 127) return '^';
  if (code < 176) return static_cast<unsigned char>(kAsciiAccented[code - 128]);
  if (code == 176) return '.';
  if (code == 177) return ':';
  if (code == 178) return '#';
  if (code <= 218) return NCURSES_ACS(kBoxLetters[code - 179]);
  if (code < 224) return '#';
  return static_cast<unsigned char>(kAsciiGreek[code - 224]);
}

// Characters in UTF-8 `text` (continuation bytes do not count).
int characterCount(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  }));
}

// Breaks `text` at spaces into lines of at most `width` characters (a longer word stands
// alone on its line).
std::vector<std::string> wrapWords(std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string line;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    if (!line.empty() && characterCount(line) + 1 + characterCount(word) > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

TerminalFrontend::TerminalFrontend(TerminalLook look) : look_(look) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    throw TerminalUnavailable("Standardeingabe und Standardausgabe müssen ein Terminal sein.");
  }
  std::setlocale(LC_CTYPE, "");
  unicode_ = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    throw TerminalUnavailable("TERM ist nicht gesetzt: der Terminaltyp ist unbekannt.");
  }
  termios shellMode{};
  tcgetattr(STDIN_FILENO, &shellMode);
  // newterm reads the terminal's description; only when it fails is it read again, to
  // tell an unknown type from a terminal that cannot be opened.
  terminal_ = newterm(term, stdout, stdin);
  if (terminal_ == nullptr) {
    int status = 0;
    if (setupterm(term, STDOUT_FILENO, &status) != OK) {
      throw TerminalUnavailable(std::string("Der Terminaltyp \"") + term + "\" ist unbekannt.");
    }
    del_curterm(cur_term);
    throw TerminalUnavailable(std::string("Das Terminal \"") + term +
                              "\" lässt sich nicht öffnen.");
  }
  set_term(terminal_);
  if (!hasCapability("cup")) {
    // newterm has set its own modes already.
    tcsetattr(STDIN_FILENO, TCSANOW, &shellMode);
    delscreen(terminal_);
    terminal_ = nullptr;
    throw TerminalUnavailable(std::string("Auf dem Terminaltyp \"") + term +
                              "\" kann der Cursor nicht gesetzt werden.");
  }
  alternateScreen_ = hasCapability("smcup");
  // Keys arrive byte by byte and unechoed; Ctrl+C, Ctrl+Z and Ctrl+\ still raise signals,
  // which the key wait turns into a clean end or a stop.
  cbreak();
  noecho();
  nonl();
  stopFlowControl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, TRUE);
  // Without this ncurses would hold back output whenever keys are waiting, as in a paste.
  typeahead(-1);
  curs_set(0);
  if (has_colors()) {
    start_color();
    // Pair 0 is then the terminal's own colours, which needs no colour codes to go back to:
    // ncurses returns to pair 0 at the end of every refresh.
    ownForeground_ = use_default_colors() == OK;
    palette_ = COLORS >= 256  ? Palette::kXterm256
               : COLORS >= 16 ? Palette::kSixteen
               : COLORS >= 8  ? Palette::kEight
                              : Palette::kMonochrome;
  }
  prepareCrashRestore(shellMode, alternateScreen_);
  gCrashRestore.armed = 1;
  if (tooSmall()) {
    (void)!write(STDOUT_FILENO, kWindowSizeRequest.data(), kWindowSizeRequest.size());
  }
}

TerminalFrontend::~TerminalFrontend() {
  gCrashRestore.armed = 0;
  endwin();
  // Without an alternate screen the game would stay on the terminal under the shell.
  if (!alternateScreen_ && hasCapability("clear")) {
    putp(tigetstr("clear"));
    std::fflush(stdout);
  }
  delscreen(terminal_);
}

void TerminalFrontend::stopFlowControl() {
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) != 0) return;
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  // What ncurses puts back after a stop (reset_prog_mode) is this mode, flow control off.
  def_prog_mode();
}

void TerminalFrontend::restoreAfterCrash() {
  if (gCrashRestore.armed == 0) return;
  gCrashRestore.armed = 0;
  (void)!write(STDOUT_FILENO, gCrashRestore.reset.data(), gCrashRestore.resetLength);
  tcsetattr(STDIN_FILENO, TCSANOW, &gCrashRestore.shellMode);
}

void TerminalFrontend::present(const TextScreen& screen) {
  if (tooSmall()) {
    if (!noticeShown_) {
      drawNotice();
      refresh();
      noticeShown_ = true;
    }
    repaintAll_ = true;
    return;
  }
  noticeShown_ = false;
  bool changed = repaintAll_;
  if (repaintAll_) {
    erase();
    top_ = (LINES - kScreenRows) / 2;
    left_ = (COLS - kScreenCols) / 2;
    shownBorder_ = -1;
  }
  if (screen.border() != shownBorder_) {
    drawBorder(screen.border());
    shownBorder_ = screen.border();
    changed = true;
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    const Cell* cells = &screen.cell(row, 1);
    AsciiRow ascii;
    if (!unicode_ && needsAsciiExpansion(cells)) {
      ascii = asciiRow(cells);
      cells = ascii.cells.data();
    }
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell cell = sentForm(cells[col - 1]);
      Cell& shown = shown_[static_cast<std::size_t>((row - 1) * kScreenCols + col - 1)];
      if (!repaintAll_ && looksSame(cell, shown)) continue;
      drawCell(row, col, cell);
      shown = cell;
      changed = true;
    }
  }
  repaintAll_ = false;
  if (changed) refresh();
}

void TerminalFrontend::resize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  clearok(curscr, TRUE);
  repaintAll_ = true;
  noticeShown_ = false;
}

void TerminalFrontend::suspend() {
  gCrashRestore.armed = 0;
  endwin();
}

void TerminalFrontend::resume() {
  // The shell may have changed the terminal's modes while the game was stopped.
  reset_prog_mode();
  resize();
  gCrashRestore.armed = 1;
}

void TerminalFrontend::bell() {
  beep();
}

bool TerminalFrontend::looksSame(const Cell& wanted, const Cell& shown) const {
  if (wanted == shown) return true;
  // A character drawn in the colour of its background shows as a blank of that colour: an
  // empty field's blue block over the blue blank of the board frame is left as it is.
  // (Only over a blank: the blank keeps its own colours, so runs of text around it stay
  // cheap to send.)
  const bool blankShown = shown.code == ' ' || shown.code == 0 || shown.code == 255;
  const bool wantedBlank = wanted.fg == wanted.bg || wanted.fg == kOwnForeground;
  return palette_ != Palette::kMonochrome && wantedBlank && blankShown && shown.bg == wanted.bg;
}

Cell TerminalFrontend::sentForm(const Cell& cell) const {
  // Blinking shows only in a character's own colour; an eight-colour terminal has no bright
  // backgrounds; without UTF-8 the block is a '#', and with patterns the characters are what
  // tells the players apart.
  if (cell.code != kFullBlock || cell.blink || !unicode_ || look_.patterns) return cell;
  const bool shownAsBackground = palette_ == Palette::kSixteen || palette_ == Palette::kXterm256 ||
                                 (palette_ == Palette::kEight && cell.fg < 8);
  if (!shownAsBackground) return cell;
  const std::uint8_t foreground = ownForeground_ ? kOwnForeground : cell.fg;
  return Cell{.code = ' ', .fg = foreground, .bg = cell.fg, .blink = false};
}

bool TerminalFrontend::tooSmall() const {
  return LINES < kScreenRows || COLS < kScreenCols;
}

void TerminalFrontend::drawNotice() {
  erase();
  std::vector<std::string> lines;
  for (const std::string_view paragraph : {kTooSmallNotice, kTooSmallQuitHint}) {
    const auto wrapped =
        wrapWords(unicode_ ? std::string(paragraph) : asciiGerman(paragraph), COLS);
    lines.insert(lines.end(), wrapped.begin(), wrapped.end());
  }
  const int firstRow = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int left = std::max(0, (COLS - characterCount(lines[i])) / 2);
    mvaddstr(firstRow + static_cast<int>(i), left, lines[i].c_str());
  }
}

void TerminalFrontend::drawBorder(int border) {
  const short pair = pairFor(border, border);
  for (int y = 0; y < LINES; ++y) {
    const bool besideScreen = y >= top_ && y < top_ + kScreenRows;
    for (int x = 0; x < COLS; ++x) {
      if (besideScreen && x >= left_ && x < left_ + kScreenCols) continue;
      mvaddch(y, x, ' ' | static_cast<chtype>(COLOR_PAIR(pair)));
    }
  }
}

void TerminalFrontend::drawCell(int row, int col, const Cell& cell) {
  const int y = top_ + row - 1;
  const int x = left_ + col - 1;
  // With patterns player 2's fields are the dark shade: on a terminal without colours they
  // get the same letters as his full blocks.
  if (palette_ == Palette::kMonochrome && (cell.code == kFullBlock || cell.code == kDarkShade) &&
      drawMonochromeBlock(y, x, cell)) {
    return;
  }
  attr_t attributes = A_NORMAL;
  if (cell.blink) attributes |= A_BLINK;
  // Without sixteen colours the bright half of the palette shows as bold.
  if (cell.fg >= 8 && cell.fg != kOwnForeground &&
      (palette_ == Palette::kEight || palette_ == Palette::kMonochrome)) {
    attributes |= A_BOLD;
  }
  const short pair = pairFor(cell.fg, cell.bg);
  if (unicode_) {
    const std::array<wchar_t, 2> text = {static_cast<wchar_t>(cp437ToUnicode(cell.code)), L'\0'};
    cchar_t glyph{};
    setcchar(&glyph, text.data(), attributes, pair, nullptr);
    mvadd_wch(y, x, &glyph);
  } else {
    const bool secondPlayersShade =
        look_.patterns && cell.code == kDarkShade &&
        std::find(kSecondPlayerColours.begin(), kSecondPlayerColours.end(), cell.fg) !=
            kSecondPlayerColours.end();
    const chtype glyph = secondPlayersShade ? kAsciiSecondPlayerShade : asciiGlyph(cell.code);
    mvaddch(y, x, glyph | attributes | static_cast<chtype>(COLOR_PAIR(pair)));
  }
}

bool TerminalFrontend::drawMonochromeBlock(int y, int x, const Cell& cell) {
  if (cell.fg == cell.bg) {
    mvaddch(y, x, ' ');
    return true;
  }
  const auto* field =
      std::find_if(kMonochromeFields.begin(), kMonochromeFields.end(),
                   [&cell](const MonochromeField& entry) { return entry.colour == cell.fg; });
  if (field == kMonochromeFields.end()) return false;
  mvaddch(y, x, static_cast<chtype>(field->glyph) | field->attributes);
  return true;
}

short TerminalFrontend::pairFor(int fg, int bg) {
  if (palette_ == Palette::kMonochrome) return 0;
  short& pair = pairs_[static_cast<std::size_t>(fg * 16 + bg)];
  if (pair != 0) return pair;
  // Pairs are made as colours are first used: an eight-colour terminal has fewer pairs
  // than the screen has combinations, but a game uses only a handful.
  if (nextPair_ >= COLOR_PAIRS || nextPair_ >= 256) return 0;
  auto colour = [this](int pc) -> short {
    if (pc == kOwnForeground) return -1;
    switch (palette_) {
      case Palette::kXterm256:
        return kPcToXterm256[static_cast<std::size_t>(pc)];
      case Palette::kSixteen:
        return static_cast<short>(kPcToAnsi[static_cast<std::size_t>(pc & 7)] + (pc & 8));
      default:
        return kPcToAnsi[static_cast<std::size_t>(pc & 7)];
    }
  };
  init_pair(nextPair_, colour(fg), colour(bg));
  pair = nextPair_++;
  return pair;
}

}  // namespace karomatik
