/*
 * Runs fixed input and output pairs through asciiGerman, first well-formed text and then broken
 * UTF-8, and afterwards sweeps asciiGermanCodePoint over a range of characters to check that each
 * gives something the terminal can print.
 */
#include "frontends/terminal/german_ascii.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace karomatik {
namespace {

struct Case {
  const char* name;
  std::string utf8;
  std::string ascii;
};

TEST(GermanAscii, WritesGermanLettersAndSignsInAscii) {
  const Case cases[] = {
      {"plain ASCII unchanged", "Enter 80x25 ~!", "Enter 80x25 ~!"},
      {"empty", "", ""},
      {"small umlauts", "äöü", "aeoeue"},
      {"capital umlauts", "Ärger Öl Über", "Aerger Oel Ueber"},
      {"sharp s", "Straße", "Strasse"},
      {"capital sharp s", "STRAẞE", "STRASSE"},
      {"game text", "Bitte vergrößern Sie", "Bitte vergroessern Sie"},
      {"prompt", "Taste drücken", "Taste druecken"},
      {"quotes", "„ja“ «nein»", "\"ja\" <<nein>>"},
      {"dash and ellipsis", "a–b—c…", "a-b-c..."},
      {"no-break space", "80\u00A0x", "80 x"},
      {"other letter one '?'", "café!", "caf?!"},
      {"four-byte character one '?'", "🎲 ok", "? ok"},
  };
  for (const Case& c : cases) EXPECT_EQ(asciiGerman(c.utf8), c.ascii) << c.name;
}

TEST(GermanAscii, BrokenUtf8BecomesOneQuestionMarkASequenceAndLosesNoAscii) {
  const Case cases[] = {
      {"lone continuation byte", "a\x80z", "a?z"},
      {"lead byte cut off by ASCII", "\xC3z", "?z"},
      {"lead byte at the end", "ab\xC3", "ab?"},
      {"three-byte form cut short", "\xE2\x80z", "?z"},
      {"overlong slash", "\xC0\xAF/", "?/"},
      {"overlong three-byte", "\xE0\x80\xAFx", "?x"},
      {"surrogate", "\xED\xA0\x80x", "?x"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80x", "?x"},
      {"byte 0xFF", "\xFF\xFE", "??"},
      {"umlaut after a broken byte", "\xC3\xC3\xA4", "?ae"},
  };
  for (const Case& c : cases) EXPECT_EQ(asciiGerman(c.utf8), c.ascii) << c.name;
}

TEST(GermanAscii, EveryCharacterBecomesPrintableAscii) {
  // The range starts at 0xA0, past the control codes 0x80 to 0x9F.
  for (char32_t codePoint = 0xA0; codePoint < 0x2200; ++codePoint) {
    const std::string_view ascii = asciiGermanCodePoint(codePoint);
    // An empty result would pass the loop below without a single check, so it has to fail here.
    ASSERT_FALSE(ascii.empty()) << static_cast<int>(codePoint);
    for (const char ch : ascii) {
      const auto value = static_cast<unsigned char>(ch);
      EXPECT_TRUE(value >= 0x20 && value < 0x7F) << static_cast<int>(codePoint);
    }
  }
}

}  // namespace
}  // namespace karomatik
