#include "frontends/terminal/real_console.h"

#include <malloc.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>

#include "frontends/terminal/tone_sink_factory.h"

namespace karomatik {
namespace {

using Clock = KeyInput::Clock;

// Milliseconds for poll(): rounded up, so the wait never ends just before its time.
int pollTimeout(std::optional<Clock::duration> wait) {
  if (!wait) return -1;
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*wait).count();
  return static_cast<int>(ms);
}

}  // namespace

RealConsole::RealConsole(TerminalLook look)
    : signals_(&TerminalFrontend::restoreAfterCrash), frontend_(look), speaker_(openToneSink()) {
  // The speaker's thread allocates little: it shares the main heap instead of reserving an
  // arena of its own (64 MB of address space, its first pages resident).
  mallopt(M_ARENA_MAX, 1);
}

std::string RealConsole::waitKey() {
  std::optional<std::string> key = awaitKey(std::nullopt, false, {});
  assert(key);
  return *std::move(key);
}

std::optional<std::string> RealConsole::waitKeyFor(std::chrono::milliseconds timeout) {
  return awaitKey(Clock::now() + timeout, false, {});
}

std::optional<std::string> RealConsole::waitKeyOrReadable(
    std::span<const int> others, std::optional<std::chrono::milliseconds> timeout) {
  std::optional<Clock::time_point> due;
  if (timeout) due = Clock::now() + *timeout;
  return awaitKey(due, true, others);
}

std::optional<std::string> RealConsole::awaitKey(std::optional<Clock::time_point> due,
                                                 bool dueUnderNotice, std::span<const int> others) {
  for (;;) {
    std::optional<std::string> key = takeTypedKey();
    frontend_.present(screen());
    if (key) return key;
    // While the notice hides the screen, nobody could follow what happens on it: unless the
    // caller says otherwise, the time is up only once the screen shows again.
    const bool counting = due && (dueUnderNotice || !frontend_.showsNotice());
    const Clock::time_point now = Clock::now();
    if (counting && now >= *due) return std::nullopt;
    std::optional<Clock::duration> wait;
    if (counting) wait = *due - now;
    // A half-received sequence is due too.
    if (const std::optional<Clock::duration> settle = input_.timeToSettle(now)) {
      wait = wait ? std::min(*wait, *settle) : *settle;
    }
    watched_.assign({pollfd{STDIN_FILENO, POLLIN, 0}, pollfd{signals_.fd(), POLLIN, 0}});
    for (const int fd : others) watched_.push_back(pollfd{fd, POLLIN, 0});
    if (poll(watched_.data(), watched_.size(), pollTimeout(wait)) < 0 && errno != EINTR) {
      endBySignal(SIGHUP);
    }
    if (std::any_of(watched_.begin() + 2, watched_.end(),
                    [](const pollfd& entry) { return entry.revents != 0; })) {
      return std::nullopt;
    }
  }
}

void RealConsole::playTone(int hz, double ticks) {
  speaker_.playTone(Tone{hz, ticks});
}

void RealConsole::offerTone(int hz, double ticks) {
  (void)speaker_.offerTone(Tone{hz, ticks});
}

void RealConsole::offerBeep() {
  if (speaker_.audible()) {
    (void)speaker_.offerTone(kBeepTone);
  } else {
    bell();
  }
}

void RealConsole::beep() {
  if (speaker_.audible()) {
    Console::beep();
  } else {
    bell();
  }
}

std::string RealConsole::clockTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 16> text{};
  const std::size_t length = std::strftime(text.data(), text.size(), "%H:%M:%S", &local);
  return {text.data(), length};
}

std::optional<std::string> RealConsole::takeTypedKey() {
  // Keys typed while the notice hides the screen would change what nobody can see. They
  // are judged by the size before the signals just caught (a resize is acted on after the
  // keys that came with it), and again after, so that none slips through either way.
  readWaitingBytes();
  if (frontend_.showsNotice()) input_.dropKeys();
  handleSignals();
  input_.settle(Clock::now());
  if (frontend_.showsNotice()) input_.dropKeys();
  return input_.takeKey();
}

void RealConsole::handleSignals() {
  for (const int signal : signals_.takeSignals()) {
    switch (signal) {
      case SIGWINCH:
        frontend_.resize();
        break;
      case SIGTSTP:
        frontend_.suspend();
        signals_.stopProcess();
        frontend_.resume();
        break;
      case SIGCONT:
        frontend_.resume();
        break;
      default:
        endBySignal(signal);
    }
  }
}

void RealConsole::readWaitingBytes() {
  std::array<char, 4096> bytes{};
  for (;;) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&in, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    const ssize_t got = read(STDIN_FILENO, bytes.data(), bytes.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) return;
    // End of input or a read error: the terminal is gone, so is the player.
    if (got <= 0) endBySignal(SIGHUP);
    input_.addBytes(std::string_view(bytes.data(), static_cast<std::size_t>(got)), Clock::now());
  }
}

void RealConsole::endBySignal(int signal) {
  endingSignal_ = signal;
  throw ProgramEnd{};
}

}  // namespace karomatik
