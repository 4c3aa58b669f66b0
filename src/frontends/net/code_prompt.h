// Where the guest's join code comes from, never the command line: the environment variable
// KAROMATIK_CODE (wiped in place once read), an open file descriptor a script names, or the
// question on the terminal, which hides the typing as a password prompt does and gives the
// echo back however it ends.
#pragma once

#include <optional>

#include "frontends/net/secret.h"

namespace karomatik::net {

// The code from `fd` when there is one (its first line; the descriptor is closed unless it is
// standard input, output or error), else from KAROMATIK_CODE, else asked for: "Code: " on
// stderr and one line from standard input without echo. Empty when none comes. Ctrl+C and
// the other ending signals at the question give the echo back and end the program with
// 128 + the signal's number, as the game does.
[[nodiscard]] SecretText joinCodeFromUser(std::optional<int> fd);

}  // namespace karomatik::net
