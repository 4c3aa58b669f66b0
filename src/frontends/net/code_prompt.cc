#include "frontends/net/code_prompt.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace karomatik::net {
namespace {

termios gBeforePrompt{};
constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr const char* kCodeVariable = "KAROMATIK_CODE";

// Gives the echo back and ends the program with the status the game gives for the signal.
extern "C" void restoreEchoAndEnd(int signal) {
  (void)tcsetattr(STDIN_FILENO, TCSANOW, &gBeforePrompt);
  _exit(128 + signal);
}

// One line from `fd`, read a byte at a time straight into the secret buffer (no stdio buffer
// keeps a copy); a carriage return before the line end is dropped.
SecretText lineFrom(int fd) {
  SecretText line;
  char ch = 0;
  for (;;) {
    const ssize_t got = read(fd, &ch, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || ch == '\n') break;
    if (ch != '\r') (void)line.push(ch);
  }
  ch = 0;
  return line;
}

SecretText askOnTerminal() {
  std::fputs("Code: ", stderr);
  (void)std::fflush(stderr);
  const bool terminal = tcgetattr(STDIN_FILENO, &gBeforePrompt) == 0;
  std::array<struct sigaction, kEndingSignals.size()> previous{};
  if (terminal) {
    struct sigaction restore {};
    restore.sa_handler = restoreEchoAndEnd;
    sigemptyset(&restore.sa_mask);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
      (void)sigaction(kEndingSignals[i], &restore, &previous[i]);
    }
    termios hidden = gBeforePrompt;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    (void)tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
  }
  SecretText code = lineFrom(STDIN_FILENO);
  if (terminal) {
    (void)tcsetattr(STDIN_FILENO, TCSANOW, &gBeforePrompt);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
      (void)sigaction(kEndingSignals[i], &previous[i], nullptr);
    }
  }
  std::fputs("\n", stderr);
  return code;
}

}  // namespace

SecretText joinCodeFromUser(std::optional<int> fd) {
  if (fd) {
    SecretText code = lineFrom(*fd);
    // The terminal's own descriptors stay open for the game.
    if (*fd > STDERR_FILENO) (void)close(*fd);
    return code;
  }
  // The value stands in the environment block the process started with, which
  // /proc/PID/environ shows to the user's own processes: it is overwritten there.
  if (char* value = std::getenv(kCodeVariable)) {
    SecretText code(value);
    wipe(value, std::strlen(value));
    return code;
  }
  return askOnTerminal();
}

}  // namespace karomatik::net
