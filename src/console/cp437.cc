/*
 * Converts between code page 437 and Unicode, for single characters and whole strings. Both
 * lookups back to a code, kCodesByGlyph and kBoxCodes, are computed from kHighGlyphs at compile
 * time, so changing a glyph there changes both directions together. Incoming UTF-8 is decoded to a
 * character and passed to unicodeToCp437, with a question mark standing in for what has no code;
 * outgoing codes pass through cp437ToUnicode and appendUtf8. The glyphs of kLowGlyphs are in
 * neither reverse table, so they convert to Unicode but not back.
 */
#include "console/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace karomatik {
namespace {

// Glyphs of codes 0 to 31 and 127 to 255; codes 32 to 126 are plain ASCII.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// The position is the mapping: entry i belongs to code 127 + i, so Ç at entry 1 is code 128 and
// the last entry is 255.
constexpr std::array<char32_t, 129> kHighGlyphs = {
    U'\u2302', U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è',     U'ï',
    U'î',      U'ì', U'Ä', U'Å', U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù',     U'ÿ',
    U'Ö',      U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ', U'á', U'í', U'ó', U'ú', U'ñ',     U'Ñ',
    U'ª',      U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»', U'░', U'▒',     U'▓',
    U'│',      U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛',     U'┐',
    U'└',      U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦',     U'╠',
    U'═',      U'╬', U'╧', U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪',     U'┘',
    U'┌',      U'█', U'▄', U'▌', U'▐', U'▀', U'α', U'ß', U'Γ', U'π', U'Σ', U'σ',     U'µ',
    U'τ',      U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩', U'≡', U'±', U'≥',     U'≤',
    U'⌠',      U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0'};

// The glyphs of codes 127 to 255 sorted by character, for a binary search from Unicode back
// to the code.
constexpr auto kCodesByGlyph = [] {
  std::array<std::pair<char32_t, std::uint8_t>, kHighGlyphs.size()> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = {kHighGlyphs[i], static_cast<std::uint8_t>(127 + i)};
  }
  // Pairs compare by their first member, the character, which is the order the binary search in
  // unicodeToCp437 relies on.
  std::sort(table.begin(), table.end());
  return table;
}();

// Start of Unicode's box drawing characters; the 256 values from here also take in the block
// elements and the small square.
constexpr char32_t kBoxFirst = 0x2500;

}  // namespace

// The screens are drawn with these characters, so they are found by direct lookup.
constexpr std::array<std::uint8_t, 256> detail::kBoxCodes = [] {
  // Zero marks a character without a code, which is unambiguous because the codes stored here
  // start at 127. The full block U+2588 is entry 92 of kHighGlyphs, so slot 0x88 gets 219.
  std::array<std::uint8_t, 256> codes{};
  for (std::size_t i = 0; i < kHighGlyphs.size(); ++i) {
    const char32_t glyph = kHighGlyphs[i];
    if (glyph >= kBoxFirst && glyph < kBoxFirst + codes.size()) {
      codes[glyph - kBoxFirst] = static_cast<std::uint8_t>(127 + i);
    }
  }
  return codes;
}();

char32_t cp437ToUnicode(std::uint8_t code) {
  if (code < 32) return kLowGlyphs[code];
  if (code < 127) return code;
  return kHighGlyphs[code - 127];
}

std::optional<std::uint8_t> unicodeToCp437(char32_t ch) {
  // ASCII keeps its value, control characters included, so a line feed becomes code 10 and not a
  // glyph lookup.
  if (ch < 128) return static_cast<std::uint8_t>(ch);
  if (ch >= kBoxFirst && ch < kBoxFirst + detail::kBoxCodes.size()) {
    const std::uint8_t code = detail::kBoxCodes[ch - kBoxFirst];
    return code != 0 ? std::optional<std::uint8_t>(code) : std::nullopt;
  }
  const auto* found =
      std::lower_bound(kCodesByGlyph.begin(), kCodesByGlyph.end(), ch,
                       [](const auto& entry, char32_t glyph) { return entry.first < glyph; });
  // lower_bound gives the first entry not below `ch`, which may be a different character or the
  // end of the table.
  if (found == kCodesByGlyph.end() || found->first != ch) return std::nullopt;
  return found->second;
}

// Expects `at` inside the text and a lead byte that is not ASCII: an ASCII byte matches none of
// the lengths and would come out as a question mark.
std::uint8_t detail::nextCp437CodeSlow(std::string_view utf8, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at]);
  const std::size_t length = (lead & 0xE0) == 0xC0   ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
  // Keeps the lead byte's payload bits; each following byte adds six. For ü, C3 BC, this is 3,
  // then 3 * 64 + 0x3C = 0xFC, which is code 129.
  char32_t ch = length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
  // The length test keeps the loop from reading past the end when the text stops inside a
  // character.
  bool valid = length != 0 && at + length <= utf8.size();
  for (std::size_t k = 1; valid && k < length; ++k) {
    const auto next = static_cast<unsigned char>(utf8[at + k]);
    valid = (next & 0xC0) == 0x80;
    ch = (ch << 6) | (next & 0x3Fu);
  }
  // A malformed sequence advances by one byte only, so decoding always moves on and can pick up at
  // the next good character. A cut-off E2 96 takes two calls and gives two question marks.
  at += valid ? length : 1;
  const auto code = valid ? unicodeToCp437(ch) : std::nullopt;
  return code.value_or(static_cast<std::uint8_t>('?'));
}

std::string utf8ToCp437(std::string_view utf8) {
  std::string codes;
  // Enough for the whole result, since each code uses up at least one byte of the text.
  codes.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) codes += static_cast<char>(nextCp437Code(utf8, at));
  return codes;
}

void appendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // U+2588 takes this branch and becomes E2 96 88: the top four bits, then two groups of six.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string cp437ToUtf8(std::string_view codes) {
  std::string out;
  // The glyphs in both tables lie below U+10000, so none needs more than three bytes.
  out.reserve(codes.size() * 3);
  for (const char code : codes) appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(code)));
  return out;
}

}  // namespace karomatik
