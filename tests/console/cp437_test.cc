#include "console/cp437.h"

#include <gtest/gtest.h>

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

TEST(Cp437, CharactersThePcLacksBecomeQuestionMarks) {
  EXPECT_EQ(unicodeToCp437(U'€'), std::nullopt);
  EXPECT_EQ(unicodeToCp437(U'\U0001F600'), std::nullopt);
  EXPECT_EQ(utf8ToCp437("a€█ß"), "a?\xdb\xe1");
  // A broken sequence: a lone continuation byte and a lead byte cut short.
  EXPECT_EQ(utf8ToCp437("\x80x\xe2\x96"), "?x??");
}

}  // namespace
}  // namespace karomatik
