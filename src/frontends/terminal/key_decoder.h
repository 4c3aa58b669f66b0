// Turns the bytes a terminal sends for its keys (escape sequences, UTF-8, control bytes)
// into keys in the console's form, one key at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace karomatik {

// Code that a typed character outside code page 437 becomes; above 127 like every foreign
// character, so the name editor drops it.
inline constexpr std::uint8_t kForeignCharacter = 0xA8;  // "¿"

enum class DecodeStatus {
  kComplete,  // `length` bytes made the key `key`
  kPartial,   // the bytes so far start a sequence: wait for more
  kNoMatch,   // `length` bytes make no key (an unknown sequence, invalid UTF-8): drop them
};

struct DecodedKey {
  DecodeStatus status = DecodeStatus::kPartial;
  std::string key;         // in the console's form, for kComplete
  std::size_t length = 0;  // bytes taken from the front, for kComplete and kNoMatch
  friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

// The extended key with PC scan code `scan`: code 0 followed by the scan code.
[[nodiscard]] std::string extendedKey(std::uint8_t scan);

// Decodes the first key at the front of `bytes`. Empty input is kPartial.
[[nodiscard]] DecodedKey decodeKey(std::string_view bytes);

// Decides `bytes` that decodeKey called kPartial when no more came within the escape time:
// a lone ESC (or ESC followed only by "[" or "O") is the Esc key, taking one byte; the
// rest of a broken sequence or UTF-8 character is dropped.
[[nodiscard]] DecodedKey decodeStalledKey(std::string_view bytes);

}  // namespace karomatik
