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
    LetterKey{'A', kUpKey},
    LetterKey{'B', kDownKey},
    LetterKey{'C', kRightKey},
    LetterKey{'D', kLeftKey},
    LetterKey{'H', kHomeKey},
    LetterKey{'F', kEndKey},
    LetterKey{'P', scan(59)},
    LetterKey{'Q', scan(60)},
    LetterKey{'R', scan(61)},
    LetterKey{'S', scan(62)},
    LetterKey{'Z', scan(kShiftTabScan)},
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

// Alt with a key: terminals send ESC before the key, the PC gives a scan code of its own
// (Alt+Q 16 to Alt+M 50 by keyboard rows, Alt+1 to Alt+0 120 to 129, the punctuation keys by
// their place on the keyboard, shifted or not).
constexpr std::string_view kAltLetterRows = "qwertyuiop....asdfghjkl.....zxcvbnm";
constexpr std::uint8_t kAltQ = 16;
constexpr std::uint8_t kAlt1 = 120;

struct CharacterKey {
  char ch;
  std::uint8_t scan;
};

constexpr std::array kAltPunctuation = {
    CharacterKey{'-', 0x82},      CharacterKey{'_', 0x82},      CharacterKey{'=', 0x83},
    CharacterKey{'+', 0x83},      CharacterKey{'[', 0x1A},      CharacterKey{'{', 0x1A},
    CharacterKey{']', 0x1B},      CharacterKey{'}', 0x1B},      CharacterKey{';', 0x27},
    CharacterKey{':', 0x27},      CharacterKey{'\'', 0x28},     CharacterKey{'"', 0x28},
    CharacterKey{'`', 0x29},      CharacterKey{'~', 0x29},      CharacterKey{'\\', 0x2B},
    CharacterKey{'|', 0x2B},      CharacterKey{',', 0x33},      CharacterKey{'<', 0x33},
    CharacterKey{'.', 0x34},      CharacterKey{'>', 0x34},      CharacterKey{'/', 0x35},
    CharacterKey{'?', 0x35},      CharacterKey{' ', 0x39},      CharacterKey{'!', kAlt1},
    CharacterKey{'@', kAlt1 + 1}, CharacterKey{'#', kAlt1 + 2}, CharacterKey{'$', kAlt1 + 3},
    CharacterKey{'%', kAlt1 + 4}, CharacterKey{'^', kAlt1 + 5}, CharacterKey{'&', kAlt1 + 6},
    CharacterKey{'*', kAlt1 + 7}, CharacterKey{'(', kAlt1 + 8}, CharacterKey{')', kAlt1 + 9},
};

constexpr std::uint8_t kAltBackspace = 0x0E;
constexpr std::uint8_t kAltTab = 0xA5;
constexpr std::uint8_t kAltEnter = 0x1C;
constexpr std::uint8_t kAltEsc = 0x01;

// The German letters with Alt, by the keys they sit on (ü on "[", ö on ";", ä on "'", ß on
// "-"); any other character with Alt is kAltForeign.
constexpr std::array kAltGermanLetters = {
    CharacterKey{'\x81', 0x1A}, CharacterKey{'\x9A', 0x1A}, CharacterKey{'\x94', 0x27},
    CharacterKey{'\x99', 0x27}, CharacterKey{'\x84', 0x28}, CharacterKey{'\x8E', 0x28},
    CharacterKey{'\xE1', 0x82},
};

std::optional<std::uint8_t> altScanCode(char key) {
  if (key >= '1' && key <= '9') return static_cast<std::uint8_t>(kAlt1 + (key - '1'));
  if (key == '0') return static_cast<std::uint8_t>(kAlt1 + 9);
  const char lower = key >= 'A' && key <= 'Z' ? static_cast<char>(key - 'A' + 'a') : key;
  if (lower >= 'a' && lower <= 'z') {
    return static_cast<std::uint8_t>(kAltQ + kAltLetterRows.find(lower));
  }
  for (const CharacterKey& entry : kAltPunctuation) {
    if (entry.ch == key) return entry.scan;
  }
  return std::nullopt;
}

// Alt with a control byte: Backspace, Tab and Enter have their own codes, Ctrl+Space that of
// Ctrl+Space alone; Ctrl+Alt with a letter or sign counts as Alt with it.
std::uint8_t altControlScanCode(unsigned char byte) {
  switch (byte) {
    case 0:
      return kCtrlSpaceScan;
    case 8:
    case 127:
      return kAltBackspace;
    case '\t':
      return kAltTab;
    case '\r':
    case '\n':
      return kAltEnter;
    case 0x1C:
      return *altScanCode('\\');
    case 0x1D:
      return *altScanCode(']');
    case 0x1E:
      return *altScanCode('^');
    case 0x1F:
      return *altScanCode('_');
    default:
      return *altScanCode(static_cast<char>('a' + byte - 1));
  }
}

// Alt with a character above 127 (already in code page 437).
std::uint8_t altCharacterScanCode(char code) {
  for (const CharacterKey& entry : kAltGermanLetters) {
    if (entry.ch == code) return entry.scan;
  }
  return kAltForeignScan;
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

DecodedKey unknownKey(std::size_t length) {
  return complete(extendedKey(kUnknownKeyScan), length);
}

// The key for a whole sequence of `length` bytes; a key of its own when the table lacks it.
template <std::size_t N>
DecodedKey lookUpLetter(const std::array<LetterKey, N>& table, char final, std::size_t length) {
  const auto* hit = std::find_if(table.begin(), table.end(),
                                 [final](const LetterKey& entry) { return entry.final == final; });
  return hit == table.end() ? unknownKey(length) : complete(keyString(hit->key), length);
}

DecodedKey lookUpNumber(int number, std::size_t length) {
  const auto* hit =
      std::find_if(kCsiNumberKeys.begin(), kCsiNumberKeys.end(),
                   [number](const NumberKey& entry) { return entry.number == number; });
  return hit == kCsiNumberKeys.end() ? unknownKey(length) : complete(keyString(hit->key), length);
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
    if (!isFinalByte(static_cast<unsigned char>(bytes[3]))) return noMatch(3);
    return lookUpLetter(kLinuxFunctionKeys, bytes[3], 4);
  }
  const std::size_t limit = std::min(bytes.size(), kLongestSequence);
  std::size_t end = 2;
  while (end < limit && isParameterByte(static_cast<unsigned char>(bytes[end]))) ++end;
  const std::string_view parameters = bytes.substr(2, end - 2);
  // rxvt ends Shift with an editing key in "$", which is otherwise an intermediate byte.
  const bool rxvtShift = end < limit && bytes[end] == '$' && !parameters.empty();
  while (!rxvtShift && end < limit && isIntermediateByte(static_cast<unsigned char>(bytes[end]))) {
    ++end;
  }
  if (end == kLongestSequence) return noMatch(end);
  if (end == bytes.size()) return partial();
  const char final = bytes[end];
  const std::size_t length = end + 1;
  // A control byte or UTF-8 inside a sequence breaks it off; what came before is dropped.
  if (!rxvtShift && !isFinalByte(static_cast<unsigned char>(final))) return noMatch(end);
  // Private parameters ("ESC [ ? 1 u", mouse reports) are the terminal's reports, no key.
  if (!parameters.empty() && (parameters[0] < '0' || parameters[0] > ';')) {
    return noMatch(length);
  }
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    const auto number = leadingNumber(parameters);
    return number ? lookUpNumber(*number, length) : unknownKey(length);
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
      return complete(extendedKey(kCtrlSpaceScan), 1);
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

// `bytes` is ESC and at least one byte more, neither "[" nor "O": Alt with the key after ESC.
DecodedKey decodeAlt(std::string_view bytes) {
  const auto second = static_cast<unsigned char>(bytes[1]);
  if (second == kEscByte) {
    if (bytes.size() == 2) return partial();
    if (bytes[2] != '[' && bytes[2] != 'O') return complete(extendedKey(kAltEsc), 2);
    // Alt with a key that sends a sequence is that key, as with any other modifier.
    DecodedKey key = decodeKey(bytes.substr(1));
    if (key.status != DecodeStatus::kPartial) ++key.length;
    return key;
  }
  if (second >= 0x80) {
    DecodedKey character = decodeUtf8(bytes.substr(1));
    if (character.status == DecodeStatus::kPartial) return character;
    // Alt with a broken character is dropped with it.
    if (character.status == DecodeStatus::kNoMatch) return noMatch(character.length + 1);
    return complete(extendedKey(altCharacterScanCode(character.key[0])), character.length + 1);
  }
  const auto scanCode = second < 0x20 || second == 0x7F ? altControlScanCode(second)
                                                        : *altScanCode(static_cast<char>(second));
  return complete(extendedKey(scanCode), 2);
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
  return decodeAlt(bytes);
}

DecodedKey decodeStalledKey(std::string_view bytes) {
  if (bytes.empty()) return partial();
  if (bytes[0] == kEscByte) {
    if (bytes.size() == 1) return complete(std::string(keys::kEsc), 1);
    // Alt before Esc, "[" or "O" that no sequence followed.
    const std::size_t alts = bytes[1] == kEscByte ? 1 : 0;
    const std::string_view rest = bytes.substr(alts);
    if (alts == 1 && rest.size() == 1) return complete(extendedKey(kAltEsc), 2);
    if (rest.size() == 2 && (rest[1] == '[' || rest[1] == 'O')) {
      return complete(extendedKey(*altScanCode(rest[1])), alts + 2);
    }
  }
  return noMatch(bytes.size());
}

}  // namespace karomatik
