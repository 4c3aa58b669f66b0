// Signals for the key wait: the ones that end, stop or resize the game become bytes on a
// pipe that the wait watches; fatal ones restore the terminal and then take their course.
#pragma once

#include <csignal>
#include <vector>

namespace karomatik {

class SignalPipe {
 public:
  // Called from the handler of a fatal signal before the default action; must be
  // async-signal-safe.
  using EmergencyRestore = void (*)();

  // Catches SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT and SIGWINCH into the pipe,
  // and SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL with `restore`. Only one may exist at a
  // time. Throws std::system_error when the pipe cannot be made.
  explicit SignalPipe(EmergencyRestore restore);
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;
  // Puts the signal actions back as they were and closes the pipe.
  ~SignalPipe();

  // Readable while caught signals wait to be taken.
  [[nodiscard]] int fd() const { return readFd_; }
  // The signals caught since the last call, oldest first; never waits.
  [[nodiscard]] std::vector<int> takeSignals();
  // Stops the process as SIGTSTP by default would, and returns once it is continued.
  void stopProcess();

 private:
  void install(int signal, void (*handler)(int));

  int readFd_ = -1;
  int writeFd_ = -1;
  std::vector<std::pair<int, struct sigaction>> previous_;
  std::vector<char> altStack_;
};

}  // namespace karomatik
