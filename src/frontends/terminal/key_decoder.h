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

// Scan codes of the keys a PC keyboard sends as code 0 and a scan code of their own.
inline constexpr std::uint8_t kShiftTabScan = 0x0F;
inline constexpr std::uint8_t kCtrlSpaceScan = 0x03;  // also Ctrl+@
// Codes for what the PC has no key for (above every scan code of the PC keyboard): a
// sequence that no table knows, and Alt with a character the PC keyboard lacks.
inline constexpr std::uint8_t kUnknownKeyScan = 0xF0;
inline constexpr std::uint8_t kAltForeignScan = 0xF1;

enum class DecodeStatus {
  kComplete,  // `length` bytes made the key `key`
  kPartial,   // the bytes so far start a sequence: wait for more
  kNoMatch,   // `length` bytes make no key (a report of the terminal, invalid UTF-8): drop them
};

struct DecodedKey {
  DecodeStatus status = DecodeStatus::kPartial;
  std::string key;         // in the console's form, for kComplete
  std::size_t length = 0;  // bytes taken from the front, for kComplete and kNoMatch
  friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

// The extended key with PC scan code `scan`: code 0 followed by the scan code.
[[nodiscard]] std::string extendedKey(std::uint8_t scan);

// Decodes the first key at the front of `bytes`. Empty input is kPartial. ESC before a key
// that starts no sequence is Alt with that key, an extended key; a sequence that no table
// knows is the extended key kUnknownKeyScan.
[[nodiscard]] DecodedKey decodeKey(std::string_view bytes);

// Decides `bytes` that decodeKey called kPartial when no more came within the escape time:
// a lone ESC is the Esc key; ESC followed only by "[", "O" or ESC is Alt with that key; the
// rest of a broken sequence or UTF-8 character is dropped.
[[nodiscard]] DecodedKey decodeStalledKey(std::string_view bytes);

}  // namespace karomatik
