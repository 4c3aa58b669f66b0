// How a network game ends for the program: the exit status and the one German line for
// stderr, written once the terminal is restored.
#pragma once

#include <string>

namespace karomatik::net {

// Exit statuses of --host and --join beside 0 (a normal end), 1 (no terminal), 2 (bad
// arguments) and 128 + n (ended by signal n), as the manual page lists them.
inline constexpr int kExitNoConnection = 3;    // cannot listen or connect, no handshake, busy
inline constexpr int kExitWrongCode = 4;       // the guest: a wrong code
inline constexpr int kExitConnectionLost = 5;  // the other side was lost during the game

struct NetOutcome {
  int exitStatus = 0;
  std::string message;  // without "karomatik: " and the line end; empty for none
};

}  // namespace karomatik::net
