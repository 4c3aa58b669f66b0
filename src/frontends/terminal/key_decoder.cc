#include "frontends/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "console/cp437.h"
#include "console/keys.h"

namespace karomatik {
namespace {

constexpr char kEscByte = '\x1b';
// Longer than any key sequence a terminal sends; a run this long without its final byte is
// noise and is dropped rather than waited for.
constexpr std::size_t kLongestSequence = 32;

// A key as a table holds it: an ordinary character or a PC scan code.
struct KeyCode {
  std::uint8_t code = 0;
  bool extended = false;
};

constexpr KeyCode plain(char ch) {
  return KeyCode{static_cast<std::uint8_t>(ch), false};
}
constexpr KeyCode scan(std::uint8_t code) {
  return KeyCode{code, true};
}

constexpr KeyCode kUpKey = scan(72), kDownKey = scan(80), kRightKey = scan(77), kLeftKey = scan(75),
                  kHomeKey = scan(71), kEndKey = scan(79);

struct LetterKey {
  char final;
  KeyCode key;
};

// ESC [ <modifiers> <letter>: cursor keys, Home/End and F1-F4 as xterm sends them, plain
// or with Shift, Alt or Ctrl ("ESC [ 1 ; 5 A").
constexpr std::array kCsiLetterKeys = {
    LetterKey{'A', kUpKey},   LetterKey{'B', kDownKey}, LetterKey{'C', kRightKey},
    LetterKey{'D', kLeftKey}, LetterKey{'H', kHomeKey}, LetterKey{'F', kEndKey},
    LetterKey{'P', scan(59)}, LetterKey{'Q', scan(60)}, LetterKey{'R', scan(61)},
    LetterKey{'S', scan(62)},
};

// ESC O <letter>: the same keys in application cursor mode, keypad Enter, and the keypad
// in application keypad mode, which sends its characters this way.
constexpr std::array kSs3LetterKeys = {
    LetterKey{'A', kUpKey},     LetterKey{'B', kDownKey},    LetterKey{'C', kRightKey},
    LetterKey{'D', kLeftKey},   LetterKey{'H', kHomeKey},    LetterKey{'F', kEndKey},
    LetterKey{'P', scan(59)},   LetterKey{'Q', scan(60)},    LetterKey{'R', scan(61)},
    LetterKey{'S', scan(62)},   LetterKey{'M', plain('\r')}, LetterKey{'X', plain('=')},
    LetterKey{'j', plain('*')}, LetterKey{'k', plain('+')},  LetterKey{'l', plain(',')},
    LetterKey{'m', plain('-')}, LetterKey{'n', plain('.')},  LetterKey{'o', plain('/')},
    LetterKey{'p', plain('0')}, LetterKey{'q', plain('1')},  LetterKey{'r', plain('2')},
    LetterKey{'s', plain('3')}, LetterKey{'t', plain('4')},  LetterKey{'u', plain('5')},
    LetterKey{'v', plain('6')}, LetterKey{'w', plain('7')},  LetterKey{'x', plain('8')},
    LetterKey{'y', plain('9')},
};

// ESC [ [ <letter>: F1-F5 of the Linux console.
constexpr std::array kLinuxFunctionKeys = {
    LetterKey{'A', scan(59)}, LetterKey{'B', scan(60)}, LetterKey{'C', scan(61)},
    LetterKey{'D', scan(62)}, LetterKey{'E', scan(63)},
};

struct NumberKey {
  int number;
  KeyCode key;
};

// ESC [ <number> ~ (rxvt also ends with ^, $ or @ for modified keys): the editing block
// and the function keys.
constexpr std::array kCsiNumberKeys = {
    NumberKey{1, kHomeKey},   NumberKey{2, scan(82)},   NumberKey{3, scan(83)},
    NumberKey{4, kEndKey},    NumberKey{5, scan(73)},   NumberKey{6, scan(81)},
    NumberKey{7, kHomeKey},   NumberKey{8, kEndKey},    NumberKey{11, scan(59)},
    NumberKey{12, scan(60)},  NumberKey{13, scan(61)},  NumberKey{14, scan(62)},
    NumberKey{15, scan(63)},  NumberKey{17, scan(64)},  NumberKey{18, scan(65)},
    NumberKey{19, scan(66)},  NumberKey{20, scan(67)},  NumberKey{21, scan(68)},
    NumberKey{23, scan(133)}, NumberKey{24, scan(134)},
};

// Alt with a letter or digit: terminals send ESC before the key, the PC its own scan code
// (Alt+Q 16 to Alt+M 50 by keyboard rows, Alt+1 to Alt+0 120 to 129).
constexpr std::string_view kAltLetterRows = "qwertyuiop....asdfghjkl.....zxcvbnm";
constexpr std::uint8_t kAltQ = 16;
constexpr std::uint8_t kAlt1 = 120;

std::optional<std::uint8_t> altScanCode(char key) {
  if (key >= '1' && key <= '9') return static_cast<std::uint8_t>(kAlt1 + (key - '1'));
  if (key == '0') return static_cast<std::uint8_t>(kAlt1 + 9);
  const char lower = key >= 'A' && key <= 'Z' ? static_cast<char>(key - 'A' + 'a') : key;
  if (lower < 'a' || lower > 'z') return std::nullopt;
  return static_cast<std::uint8_t>(kAltQ + kAltLetterRows.find(lower));
}

std::string keyString(KeyCode key) {
  return key.extended ? extendedKey(key.code) : std::string(1, static_cast<char>(key.code));
}

DecodedKey complete(std::string key, std::size_t length) {
  return DecodedKey{DecodeStatus::kComplete, std::move(key), length};
}
DecodedKey noMatch(std::size_t length) {
  return DecodedKey{DecodeStatus::kNoMatch, "", length};
}
DecodedKey partial() {
  return DecodedKey{};
}

// The key for a whole sequence of `length` bytes, or the sequence dropped when unknown.
template <std::size_t N>
DecodedKey lookUpLetter(const std::array<LetterKey, N>& table, char final, std::size_t length) {
  const auto* hit = std::find_if(table.begin(), table.end(),
                                 [final](const LetterKey& entry) { return entry.final == final; });
  return hit == table.end() ? noMatch(length) : complete(keyString(hit->key), length);
}

DecodedKey lookUpNumber(int number, std::size_t length) {
  const auto* hit =
      std::find_if(kCsiNumberKeys.begin(), kCsiNumberKeys.end(),
                   [number](const NumberKey& entry) { return entry.number == number; });
  return hit == kCsiNumberKeys.end() ? noMatch(length) : complete(keyString(hit->key), length);
}

bool isParameterByte(unsigned char byte) {
  return byte >= 0x30 && byte <= 0x3F;
}
bool isIntermediateByte(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x2F;
}
bool isFinalByte(unsigned char byte) {
  return byte >= 0x40 && byte <= 0x7E;
}

// The leading decimal number of a parameter string; nothing when it does not start with one.
std::optional<int> leadingNumber(std::string_view parameters) {
  std::optional<int> number;
  for (const char ch : parameters) {
    if (ch < '0' || ch > '9' || number.value_or(0) > 9999) break;
    number = number.value_or(0) * 10 + (ch - '0');
  }
  return number;
}

// `bytes` starts with ESC [.
DecodedKey decodeCsi(std::string_view bytes) {
  if (bytes.size() >= 3 && bytes[2] == '[') {
    if (bytes.size() == 3) return partial();
    return lookUpLetter(kLinuxFunctionKeys, bytes[3], 4);
  }
  const std::size_t limit = std::min(bytes.size(), kLongestSequence);
  std::size_t end = 2;
  while (end < limit && isParameterByte(static_cast<unsigned char>(bytes[end]))) ++end;
  const std::string_view parameters = bytes.substr(2, end - 2);
  while (end < limit && isIntermediateByte(static_cast<unsigned char>(bytes[end]))) ++end;
  if (end == kLongestSequence) return noMatch(end);
  if (end == bytes.size()) return partial();
  const char final = bytes[end];
  const std::size_t length = end + 1;
  // A control byte or UTF-8 inside a sequence breaks it off; what came before is dropped.
  if (!isFinalByte(static_cast<unsigned char>(final))) return noMatch(end);
  // Private parameters ("ESC [ ? 1 u", mouse reports) belong to no key.
  if (!parameters.empty() && (parameters[0] < '0' || parameters[0] > ';')) {
    return noMatch(length);
  }
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    const auto number = leadingNumber(parameters);
    return number ? lookUpNumber(*number, length) : noMatch(length);
  }
  return lookUpLetter(kCsiLetterKeys, final, length);
}

// `bytes` starts with ESC O; some terminals put a modifier digit before the letter.
DecodedKey decodeSs3(std::string_view bytes) {
  const std::size_t limit = std::min(bytes.size(), kLongestSequence);
  std::size_t end = 2;
  while (end < limit && isParameterByte(static_cast<unsigned char>(bytes[end]))) ++end;
  if (end == kLongestSequence) return noMatch(end);
  if (end == bytes.size()) return partial();
  if (!isFinalByte(static_cast<unsigned char>(bytes[end]))) return noMatch(end);
  return lookUpLetter(kSs3LetterKeys, bytes[end], end + 1);
}

DecodedKey decodeControlOrAscii(unsigned char byte) {
  switch (byte) {
    case '\r':
    case '\n':
      return complete(std::string(keys::kEnter), 1);
    case 8:
    case 127:
      return complete(std::string(keys::kBackspace), 1);
    case 0:
      // Ctrl+Space: a lone code 0 would read as half an extended key.
      return noMatch(1);
    default:
      return complete(std::string(1, static_cast<char>(byte)), 1);
  }
}

// The bytes a UTF-8 character starting with `lead` has in all, or 0 for an invalid lead,
// and the range its second byte must lie in (which rules out overlong forms and surrogates).
struct Utf8Lead {
  std::size_t length = 0;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
};

Utf8Lead utf8Lead(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {};
}

DecodedKey decodeUtf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const Utf8Lead shape = utf8Lead(lead);
  if (shape.length == 0) return noMatch(1);
  char32_t ch = lead & (0x7Fu >> shape.length);
  for (std::size_t i = 1; i < shape.length; ++i) {
    if (i == bytes.size()) return partial();
    const auto next = static_cast<unsigned char>(bytes[i]);
    const unsigned char low = i == 1 ? shape.secondLow : 0x80;
    const unsigned char high = i == 1 ? shape.secondHigh : 0xBF;
    // The lead alone is dropped; the byte that broke the character is read afresh.
    if (next < low || next > high) return noMatch(1);
    ch = (ch << 6) | (next & 0x3Fu);
  }
  const auto code = unicodeToCp437(ch).value_or(kForeignCharacter);
  // Code 127 (the house sign) would read as Delete; it stays foreign like any other.
  const auto key = code > 127 ? code : kForeignCharacter;
  return complete(std::string(1, static_cast<char>(key)), shape.length);
}

}  // namespace

std::string extendedKey(std::uint8_t scan) {
  return std::string{'\0', static_cast<char>(scan)};
}

DecodedKey decodeKey(std::string_view bytes) {
  if (bytes.empty()) return partial();
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first >= 0x80) return decodeUtf8(bytes);
  if (first != kEscByte) return decodeControlOrAscii(first);
  if (bytes.size() == 1) return partial();
  if (bytes[1] == '[') return decodeCsi(bytes);
  if (bytes[1] == 'O') return bytes.size() == 2 ? partial() : decodeSs3(bytes);
  if (const auto alt = altScanCode(bytes[1])) return complete(extendedKey(*alt), 2);
  // ESC before anything else is Esc followed by that key.
  return complete(std::string(keys::kEsc), 1);
}

DecodedKey decodeStalledKey(std::string_view bytes) {
  if (bytes.empty()) return partial();
  if (bytes[0] == kEscByte && bytes.size() <= 2) return complete(std::string(keys::kEsc), 1);
  return noMatch(bytes.size());
}

}  // namespace karomatik
