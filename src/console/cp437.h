// Code page 437, the character set of the PC text screen: conversion to and from Unicode.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace karomatik {

// The Unicode character that code page 437 code `code` shows (code 0 shows as a space).
[[nodiscard]] char32_t cp437ToUnicode(std::uint8_t code);

// The code page 437 code that shows `ch`, or nothing when the PC character set lacks it.
[[nodiscard]] std::optional<std::uint8_t> unicodeToCp437(char32_t ch);

namespace detail {
// Codes of U+2500 to U+25FF (box drawing, blocks, shades), 0 where code page 437 has none.
extern const std::array<std::uint8_t, 256> kBoxCodes;
// nextCp437Code for the sequences that are neither ASCII nor box drawing.
[[nodiscard]] std::uint8_t nextCp437CodeSlow(std::string_view utf8, std::size_t& at);
}  // namespace detail

// Decodes the character of UTF-8 text `utf8` that starts at byte `at` and moves `at` past it;
// returns its code page 437 code: bytes below 128 stay as they are, and a character the PC
// cannot show (or a broken sequence, of which one byte is taken) is '?'. Requires: at < size.
[[nodiscard]] inline std::uint8_t nextCp437Code(std::string_view utf8, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at]);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  // The frames, fields and banners are drawn with U+2500 to U+25FF, bytes E2 94..97 xx.
  if (lead == 0xE2 && at + 2 < utf8.size()) {
    const auto second = static_cast<unsigned char>(utf8[at + 1]);
    const auto third = static_cast<unsigned char>(utf8[at + 2]);
    if (second >= 0x94 && second <= 0x97 && (third & 0xC0) == 0x80) {
      const std::uint8_t code = detail::kBoxCodes[((second - 0x94u) << 6) | (third & 0x3Fu)];
      at += 3;
      return code != 0 ? code : static_cast<std::uint8_t>('?');
    }
  }
  return detail::nextCp437CodeSlow(utf8, at);
}

// Decodes UTF-8 text into code page 437 codes, as nextCp437Code does, all at once.
[[nodiscard]] std::string utf8ToCp437(std::string_view utf8);

// Encodes code page 437 codes as UTF-8 text, as they look on screen.
[[nodiscard]] std::string cp437ToUtf8(std::string_view codes);

// Appends the UTF-8 encoding of `ch` to `out`.
void appendUtf8(std::string& out, char32_t ch);

}  // namespace karomatik
