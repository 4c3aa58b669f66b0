// The bytes a terminal of a given type sends for the game's keys, read from terminfo.
#pragma once

#include <string>
#include <string_view>

namespace karomatik::bench {

class TerminalKeys {
 public:
  // Loads the key strings of terminal type `term`; throws std::runtime_error if unknown.
  explicit TerminalKeys(const std::string& term);
  // The bytes for one key in the console's form: a cursor key becomes the terminal's
  // sequence for it, any other key is sent as it is (Enter 13, Esc 27, letters).
  [[nodiscard]] std::string bytesFor(std::string_view consoleKey) const;

 private:
  std::string up_, down_, left_, right_;
};

}  // namespace karomatik::bench
