#include "frontends/terminal/german_ascii.h"

#include <cstddef>

namespace karomatik {
namespace {

struct Transliteration {
  char32_t codePoint;
  std::string_view ascii;
};

constexpr Transliteration kTransliterations[] = {
    {U'\u00A0', " "},  {U'\u00AB', "<<"}, {U'\u00BB', ">>"}, {U'\u00C4', "Ae"}, {U'\u00D6', "Oe"},
    {U'\u00DC', "Ue"}, {U'\u00DF', "ss"}, {U'\u00E4', "ae"}, {U'\u00F6', "oe"}, {U'\u00FC', "ue"},
    {U'\u1E9E', "SS"}, {U'\u2013', "-"},  {U'\u2014', "-"},  {U'\u2018', "'"},  {U'\u2019', "'"},
    {U'\u201A', "'"},  {U'\u201C', "\""}, {U'\u201D', "\""}, {U'\u201E', "\""}, {U'\u2026', "..."},
};

// Length of the UTF-8 sequence that starts with `lead`, 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The code point of the `length` bytes at the front of `text`, or U+FFFD when they are
// no valid, shortest UTF-8 form of a character.
char32_t decode(std::string_view text, std::size_t length) {
  constexpr char32_t kInvalid = U'\uFFFD';
  if (text.size() < length) return kInvalid;
  constexpr unsigned char kLeadMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t value = static_cast<unsigned char>(text[0]) & kLeadMasks[length];
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) return kInvalid;
    value = (value << 6) | (byte & 0x3F);
  }
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value < kShortest[length] || value > 0x10FFFF || surrogate) return kInvalid;
  return value;
}

// Bytes of the broken sequence at the front of `text` that one '?' stands for: the lead
// byte and the continuation bytes right after it.
std::size_t brokenLength(std::string_view text) {
  std::size_t length = 1;
  while (length < text.size() && length < 4 &&
         (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
    ++length;
  }
  return length;
}

}  // namespace

std::string_view asciiGermanCodePoint(char32_t codePoint) {
  for (const Transliteration& entry : kTransliterations) {
    if (entry.codePoint == codePoint) return entry.ascii;
  }
  return "?";
}

std::string asciiGerman(std::string_view utf8) {
  std::string ascii;
  ascii.reserve(utf8.size() + utf8.size() / 4);
  while (!utf8.empty()) {
    const auto lead = static_cast<unsigned char>(utf8.front());
    if (lead < 0x80) {
      ascii += static_cast<char>(lead);
      utf8.remove_prefix(1);
      continue;
    }
    const std::size_t length = sequenceLength(lead);
    const char32_t codePoint = length == 0 ? U'\uFFFD' : decode(utf8, length);
    if (codePoint == U'\uFFFD') {
      ascii += '?';
      utf8.remove_prefix(brokenLength(utf8));
      continue;
    }
    ascii += asciiGermanCodePoint(codePoint);
    utf8.remove_prefix(length);
  }
  return ascii;
}

}  // namespace karomatik
