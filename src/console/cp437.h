// Code page 437, the character set of the PC text screen: conversion to and from Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace karomatik {

// The Unicode character that code page 437 code `code` shows (code 0 shows as a space).
[[nodiscard]] char32_t cp437ToUnicode(std::uint8_t code);

// The code page 437 code that shows `ch`, or nothing when the PC character set lacks it.
[[nodiscard]] std::optional<std::uint8_t> unicodeToCp437(char32_t ch);

// Decodes UTF-8 text into code page 437 codes, calling `emit(code)` for each in order; bytes
// below 128 stay as they are, and characters the PC cannot show (or broken sequences) are '?'.
template <typename Emit>
void forEachCp437Code(std::string_view utf8, Emit&& emit);

// The same decoding, as one string of codes.
[[nodiscard]] std::string utf8ToCp437(std::string_view utf8);

// Encodes code page 437 codes as UTF-8 text, as they look on screen.
[[nodiscard]] std::string cp437ToUtf8(std::string_view codes);

// Appends the UTF-8 encoding of `ch` to `out`.
void appendUtf8(std::string& out, char32_t ch);

// --- implementation ---

template <typename Emit>
void forEachCp437Code(std::string_view utf8, Emit&& emit) {
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      emit(static_cast<std::uint8_t>(lead));
      ++i;
      continue;
    }
    const std::size_t length = (lead & 0xE0) == 0xC0   ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    char32_t ch = length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
    bool valid = length != 0 && i + length <= utf8.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      ch = (ch << 6) | (next & 0x3Fu);
    }
    const auto code = valid ? unicodeToCp437(ch) : std::nullopt;
    emit(code.value_or(static_cast<std::uint8_t>('?')));
    i += valid ? length : 1;
  }
}

}  // namespace karomatik
