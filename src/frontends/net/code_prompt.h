// Asks for the join code on the terminal, as a password is asked for: the typed characters
// are not shown, and the terminal gets its echo back however the prompt ends.
#pragma once

#include <string>

namespace karomatik::net {

// Prints "Code: " on stderr and reads one line from standard input without echo; empty when
// none comes. Ctrl+C and the other ending signals give the echo back and end the program with
// 128 + the signal's number, as the game does.
[[nodiscard]] std::string askForCode();

}  // namespace karomatik::net
