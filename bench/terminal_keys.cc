/*
 * Looks up the four cursor-key sequences in terminfo once, at construction, so that translating a
 * key is only a comparison.
 */
#include "terminal_keys.h"

#include <curses.h>
#include <term.h>

#include <stdexcept>

#include "console/keys.h"

namespace karomatik::bench {
namespace {

std::string capability(const char* name) {
  const char* value = tigetstr(name);
  // Null means the terminal lacks the capability, -1 that the name is no string capability;
  // neither may become a std::string.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
    throw std::runtime_error(std::string("terminfo lacks ") + name);
  }
  return value;
}

}  // namespace

TerminalKeys::TerminalKeys(const std::string& term) {
  int error = 0;
  // Comes before the lookups, which read the entry loaded here. Given &error, setupterm returns a
  // failure instead of exiting.
  if (setupterm(term.c_str(), 1, &error) != OK) {
    throw std::runtime_error("unknown terminal type " + term);
  }
  up_ = capability("kcuu1");
  down_ = capability("kcud1");
  left_ = capability("kcub1");
  right_ = capability("kcuf1");
}

std::string TerminalKeys::bytesFor(std::string_view consoleKey) const {
  if (consoleKey == keys::kUp) return up_;
  if (consoleKey == keys::kDown) return down_;
  if (consoleKey == keys::kLeft) return left_;
  if (consoleKey == keys::kRight) return right_;
  return std::string(consoleKey);
}

}  // namespace karomatik::bench
