// How the session fuzzer reads its input: one byte is one key in the console's form, so that
// every byte string is a key sequence and the keys that matter most come often.
//
// An input is: byte 0, how many random values the input ends with (two bytes each, a fraction
// of 65536); byte 1, the seconds of the clock that seeds the draws after them; then one key
// per byte.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/keys.h"
#include "support/checking_console.h"

namespace karomatik::fuzzing {

// The key that byte `byte` stands for:
//   0x20 to 0x7F: that character (names, J/j/N/n, K/M, signs, Delete);
//   0x00 to 0x07: the cursor keys up, down, left, right, twice over;
//   0x08 Backspace, 0x09 to 0x0D Enter, 0x1B Esc, 0x1F F1 (the help); other control bytes
//   stand for themselves;
//   0x80 to 0xFF by the low three bits: 0 to 3 the cursor keys, 4 and 5 Enter, 6 the
//   character itself (above 127), 7 the extended key whose scan code is the low seven bits.
[[nodiscard]] inline std::string sessionKey(std::uint8_t byte) {
  constexpr std::string_view kCursorKeys[] = {keys::kUp, keys::kDown, keys::kLeft, keys::kRight};
  if (byte >= 0x20 && byte <= 0x7F) return std::string(1, static_cast<char>(byte));
  if (byte < 0x08) return std::string(kCursorKeys[byte % 4]);
  if (byte == 0x08) return std::string(keys::kBackspace);
  if (byte >= 0x09 && byte <= 0x0D) return std::string(keys::kEnter);
  if (byte == 0x1B) return std::string(keys::kEsc);
  if (byte == 0x1F) return std::string(keys::kF1);
  if (byte < 0x20) return std::string(1, static_cast<char>(byte));
  switch (byte & 7) {
    case 4:
    case 5:
      return std::string(keys::kEnter);
    case 6:
      return std::string(1, static_cast<char>(byte));
    case 7:
      return std::string{'\0', static_cast<char>(byte & 0x7F)};
    default:
      return std::string(kCursorKeys[byte & 3]);
  }
}

// A byte that stands for `key`, or nothing when no byte does.
[[nodiscard]] inline std::optional<std::uint8_t> sessionByte(std::string_view key) {
  for (int byte = 0; byte < 256; ++byte) {
    if (sessionKey(static_cast<std::uint8_t>(byte)) == key) return static_cast<std::uint8_t>(byte);
  }
  return std::nullopt;
}

// A control byte that every screen ignores, except the title and the result, which take any
// key: a stand-in for a stray key that no byte stands for.
inline constexpr std::uint8_t kIgnoredByte = 0x1C;

// Scripts `console` with the keys, clock and random values of the input `data`.
inline void loadSession(testing::CheckingConsole& console, const std::uint8_t* data,
                        std::size_t size) {
  if (size < 2) return;
  std::size_t keysEnd = size;
  const std::size_t values = std::min<std::size_t>(data[0], (size - 2) / 2);
  for (std::size_t i = 0; i < values; ++i) {
    keysEnd -= 2;
    const int fraction = data[keysEnd] << 8 | data[keysEnd + 1];
    console.scriptRandom({fraction / 65536.0});
  }
  const int seconds = data[1] % 60;
  console.setClock(std::string("12:00:") + static_cast<char>('0' + seconds / 10) +
                   static_cast<char>('0' + seconds % 10));
  for (std::size_t i = 2; i < keysEnd; ++i) console.pressKey(sessionKey(data[i]));
}

}  // namespace karomatik::fuzzing
