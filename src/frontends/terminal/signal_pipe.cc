#include "frontends/terminal/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <cerrno>
#include <system_error>

namespace karomatik {
namespace {

constexpr std::array kPipedSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::array kFatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// A signal handler can reach nothing but globals: the pipe's write end and the restore hook
// of the one SignalPipe alive.
volatile sig_atomic_t gWriteFd = -1;
SignalPipe::EmergencyRestore gRestore = nullptr;

void pipeSignal(int signal) {
  const int savedErrno = errno;
  const auto byte = static_cast<char>(signal);
  // The write end never blocks; with the pipe full the signal is already on its way.
  if (gWriteFd >= 0) (void)!write(gWriteFd, &byte, 1);
  errno = savedErrno;
}

void restoreThenDie(int signal) {
  if (gRestore != nullptr) gRestore();
  // Default action once this handler returns (raise inside a handler waits for that); a
  // fault re-runs its instruction and faults again, this time fatally.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Sets `handler` for `signal` and returns the action it replaces.
struct sigaction setHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_ONSTACK;
  struct sigaction old {};
  sigaction(signal, &action, &old);
  return old;
}

}  // namespace

SignalPipe::SignalPipe(EmergencyRestore restore) {
  assert(gWriteFd < 0 && "only one SignalPipe at a time");
  std::array<int, 2> ends{};
  if (pipe2(ends.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe2");
  }
  readFd_ = ends[0];
  writeFd_ = ends[1];
  gWriteFd = writeFd_;
  gRestore = restore;
  // A stack overflow can only be reported on a stack of its own.
  altStack_.resize(static_cast<std::size_t>(SIGSTKSZ) * 4);
  stack_t stack{};
  stack.ss_sp = altStack_.data();
  stack.ss_size = altStack_.size();
  sigaltstack(&stack, nullptr);
  for (const int signal : kPipedSignals) install(signal, pipeSignal);
  for (const int signal : kFatalSignals) install(signal, restoreThenDie);
}

SignalPipe::~SignalPipe() {
  for (const auto& [signal, action] : previous_) sigaction(signal, &action, nullptr);
  stack_t stack{};
  stack.ss_flags = SS_DISABLE;
  sigaltstack(&stack, nullptr);
  gWriteFd = -1;
  gRestore = nullptr;
  close(readFd_);
  close(writeFd_);
}

std::vector<int> SignalPipe::takeSignals() {
  std::vector<int> signals;
  std::array<char, 64> bytes{};
  for (;;) {
    const ssize_t got = read(readFd_, bytes.data(), bytes.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (ssize_t i = 0; i < got; ++i) signals.push_back(static_cast<unsigned char>(bytes[i]));
  }
  return signals;
}

void SignalPipe::stopProcess() {
  std::signal(SIGTSTP, SIG_DFL);
  std::raise(SIGTSTP);
  setHandler(SIGTSTP, pipeSignal);
}

void SignalPipe::install(int signal, void (*handler)(int)) {
  previous_.emplace_back(signal, setHandler(signal, handler));
}

}  // namespace karomatik
