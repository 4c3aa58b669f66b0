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

// Decodes UTF-8 text into code page 437 codes; bytes below 128 stay as they are and
// characters the PC cannot show become '?'.
[[nodiscard]] std::string utf8ToCp437(std::string_view utf8);

// Encodes code page 437 codes as UTF-8 text, as they look on screen.
[[nodiscard]] std::string cp437ToUtf8(std::string_view codes);

// Appends the UTF-8 encoding of `ch` to `out`.
void appendUtf8(std::string& out, char32_t ch);

}  // namespace karomatik
