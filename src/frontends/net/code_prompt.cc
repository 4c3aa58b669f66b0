#include "frontends/net/code_prompt.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>

namespace karomatik::net {
namespace {

termios gBeforePrompt{};
constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Gives the echo back and ends the program with the status the game gives for the signal.
extern "C" void restoreEchoAndEnd(int signal) {
  (void)tcsetattr(STDIN_FILENO, TCSANOW, &gBeforePrompt);
  _exit(128 + signal);
}

}  // namespace

std::string askForCode() {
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
  // Read through stdio: the C++ streams would cost every start-up their set-up (locales, eight
  // stream objects), some 0.8 MB of memory.
  std::string code;
  for (int ch = std::getc(stdin); ch != EOF && ch != '\n'; ch = std::getc(stdin)) {
    code.push_back(static_cast<char>(ch));
  }
  if (terminal) {
    (void)tcsetattr(STDIN_FILENO, TCSANOW, &gBeforePrompt);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
      (void)sigaction(kEndingSignals[i], &previous[i], nullptr);
    }
  }
  std::fputs("\n", stderr);
  return code;
}

}  // namespace karomatik::net
