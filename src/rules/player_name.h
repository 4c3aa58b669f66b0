// What a player's name may hold: the name entry takes these characters and this many, and a
// game record is held to the same.
#pragma once

#include <cstddef>

namespace karomatik {

// The longest name the editor takes.
inline constexpr std::size_t kMaxNameLength = 16;

// Only the characters from " " to "z" join a name: no control characters, no umlauts and
// nothing else above "z".
[[nodiscard]] constexpr bool isNameCharacter(char character) {
  const auto code = static_cast<unsigned char>(character);
  return code >= ' ' && code <= 'z';
}

}  // namespace karomatik
