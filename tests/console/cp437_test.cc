#include "console/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace karomatik {
namespace {

TEST(Cp437, EveryCodeAbove126ComesBackFromItsGlyph) {
  for (int code = 127; code < 256; ++code) {
    SCOPED_TRACE(code);
    const auto back = unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(code)));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, code);
  }
}

TEST(Cp437, EveryCodeAbove126DecodesFromItsUtf8) {
  for (int code = 127; code < 256; ++code) {
    SCOPED_TRACE(code);
    std::string utf8;
    appendUtf8(utf8, cp437ToUnicode(static_cast<std::uint8_t>(code)));
    const std::string expected = {static_cast<char>(code), 'x', static_cast<char>(code)};
    EXPECT_EQ(utf8ToCp437(utf8 + "x" + utf8), expected);
  }
}

TEST(Cp437, CharactersThePcLacksBecomeQuestionMarks) {
  EXPECT_EQ(unicodeToCp437(U'€'), std::nullopt);
  EXPECT_EQ(unicodeToCp437(U'\U0001F600'), std::nullopt);
  EXPECT_EQ(utf8ToCp437("a€█ß"), "a?\xdb\xe1");
  // A broken sequence: a lone continuation byte and a lead byte cut short.
  EXPECT_EQ(utf8ToCp437("\x80x\xe2\x96"), "?x??");
  // Among the box-drawing characters: one the PC lacks, and one cut short before a letter.
  EXPECT_EQ(utf8ToCp437("◆═"), "?\xcd");
  EXPECT_EQ(utf8ToCp437(std::string("\xe2\x95") + "A"), "??A");
}

}  // namespace
}  // namespace karomatik
