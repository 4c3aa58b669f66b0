/*
 * Runs one poll loop over the signals, the keyboard and the seat's descriptors until a guest is in
 * or the program has to end. Each round handles signals first, then a key, then the seat, so Esc
 * or Ctrl+C wins over a guest who joins in the same round. The saved terminal settings are global
 * because QuietKeyboard and the signal handler both give them back through restoreTerminal.
 */
#include "frontends/net/first_guest.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <vector>

#include "frontends/terminal/signal_pipe.h"

namespace karomatik::net {
namespace {

// The terminal's settings before the wait, for the fatal signals' handler too.
termios gSavedTerminal{};
// Set once the quiet settings are in force; until then gSavedTerminal may hold nothing worth
// restoring.
bool gTerminalChanged = false;

void restoreTerminal() {
  if (gTerminalChanged) (void)tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTerminal);
}

// Keys one at a time and without echo, signals still from the keyboard, while it lives.
class QuietKeyboard {
 public:
  QuietKeyboard() { quiet(); }
  QuietKeyboard(const QuietKeyboard&) = delete;
  QuietKeyboard& operator=(const QuietKeyboard&) = delete;
  ~QuietKeyboard() {
    // Restoring comes before clearing the flag, without which restoreTerminal does nothing.
    restoreTerminal();
    gTerminalChanged = false;
  }

  // Reads the settings afresh on each call, so changes made while the process was stopped are
  // kept. The terminal must have been restored before, or the quiet settings would be saved as the
  // original ones.
  void quiet() {
    if (isatty(STDIN_FILENO) == 0 || tcgetattr(STDIN_FILENO, &gSavedTerminal) != 0) return;
    termios raw = gSavedTerminal;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    gTerminalChanged = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
};

void reportWrongCode(int count) {
  std::fprintf(stderr, "karomatik: ein falscher Code wurde abgewiesen (bisher %d)\n", count);
}

}  // namespace

std::optional<NetOutcome> awaitFirstGuest(HostSeat& seat) {
  SignalPipe signals(&restoreTerminal);
  QuietKeyboard keyboard;
  bool keyboardOpen = true;
  for (;;) {
    // poll() skips a descriptor of -1 and leaves its revents 0, so the keyboard keeps index 1 even
    // when closed.
    std::vector<pollfd> watched = {pollfd{signals.fd(), POLLIN, 0},
                                   pollfd{keyboardOpen ? STDIN_FILENO : -1, POLLIN, 0}};
    std::vector<int> seatFds;
    watchSeat(seat, seatFds);
    for (const int fd : seatFds) watched.push_back(pollfd{fd, POLLIN, 0});
    int timeout = -1;
    if (const std::optional<Clock::time_point> due = nextSeatDeadline(seat)) {
      // Rounded up, so that 0.4 ms left waits 1 ms instead of spinning at 0; a deadline already
      // past gives 0, not a negative, endless wait.
      timeout = static_cast<int>(std::max<long long>(
          std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now()).count(), 0));
    }
    if (poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) {
      return NetOutcome{kExitNoConnection, "das Warten auf Spieler 2 ist gescheitert"};
    }
    for (const int signal : signals.takeSignals()) {
      if (signal == SIGTSTP) {
        // The shell must find its terminal restored while the process is stopped; the quiet
        // settings return once it continues.
        restoreTerminal();
        signals.stopProcess();
        keyboard.quiet();
      } else if (signal != SIGWINCH && signal != SIGCONT) {
        return NetOutcome{128 + signal, ""};
      }
    }
    if (keyboardOpen && watched[1].revents != 0) {
      std::array<char, 64> bytes{};
      const ssize_t got = read(STDIN_FILENO, bytes.data(), bytes.size());
      // A lone Esc cancels; the sequences of cursor keys also start with it and are ignored.
      if (got == 1 && bytes[0] == '\x1b') return NetOutcome{};
      // At end of input poll() would report the keyboard at once every round, so it is no longer
      // watched; the wait for the guest goes on.
      if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) keyboardOpen = false;
    }
    const int wrongBefore = seat.guests.wrongCodes();
    serveSeat(seat);
    // One round may turn away several guests: going from 2 to 4 reports 3 and 4.
    for (int count = wrongBefore + 1; count <= seat.guests.wrongCodes(); ++count)
      reportWrongCode(count);
    if (seat.guests.guestIn()) return std::nullopt;
  }
}

}  // namespace karomatik::net
