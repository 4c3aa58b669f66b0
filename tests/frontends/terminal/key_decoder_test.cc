#include "frontends/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/keys.h"

namespace karomatik {
namespace {

using namespace std::string_literals;

std::string ext(std::uint8_t scan) {
  return extendedKey(scan);
}

struct CompleteCase {
  const char* name;
  std::string bytes;
  std::string key;
};

TEST(KeyDecoder, WholeSequencesGiveTheirKey) {
  const CompleteCase cases[] = {
      {"CR is Enter", "\r", "\r"},
      {"LF is Enter", "\n", "\r"},
      {"keypad Enter", "\x1bOM", "\r"},
      {"Backspace 8", "\x08", "\x08"},
      {"Backspace 127", "\x7f", "\x08"},
      {"Tab stays itself", "\t", "\t"},
      {"Ctrl+A stays itself", "\x01", "\x01"},
      {"letter", "a", "a"},
      {"space", " ", " "},
      {"tilde", "~", "~"},
      {"up", "\x1b[A", std::string(keys::kUp)},
      {"down", "\x1b[B", std::string(keys::kDown)},
      {"right", "\x1b[C", std::string(keys::kRight)},
      {"left", "\x1b[D", std::string(keys::kLeft)},
      {"up, application mode", "\x1bOA", std::string(keys::kUp)},
      {"down, application mode", "\x1bOB", std::string(keys::kDown)},
      {"right, application mode", "\x1bOC", std::string(keys::kRight)},
      {"left, application mode", "\x1bOD", std::string(keys::kLeft)},
      {"Ctrl+Up", "\x1b[1;5A", std::string(keys::kUp)},
      {"Shift+Left", "\x1b[1;2D", std::string(keys::kLeft)},
      {"modifier in application mode", "\x1bO5C", std::string(keys::kRight)},
      {"Home", "\x1b[H", ext(71)},
      {"Home, application mode", "\x1bOH", ext(71)},
      {"Home, vt220", "\x1b[1~", ext(71)},
      {"Home, rxvt", "\x1b[7~", ext(71)},
      {"End", "\x1b[F", ext(79)},
      {"End, vt220", "\x1b[4~", ext(79)},
      {"Insert", "\x1b[2~", ext(82)},
      {"Delete", "\x1b[3~", ext(83)},
      {"Ctrl+Delete", "\x1b[3;5~", ext(83)},
      {"PgUp", "\x1b[5~", ext(73)},
      {"PgDn", "\x1b[6~", ext(81)},
      {"Ctrl+PgDn, rxvt", "\x1b[6^", ext(81)},
      {"F1", "\x1bOP", ext(59)},
      {"F4", "\x1bOS", ext(62)},
      {"Shift+F1", "\x1b[1;2P", ext(59)},
      {"F1, vt220", "\x1b[11~", ext(59)},
      {"F5", "\x1b[15~", ext(63)},
      {"F6", "\x1b[17~", ext(64)},
      {"F10", "\x1b[21~", ext(68)},
      {"F11", "\x1b[23~", ext(133)},
      {"F12", "\x1b[24~", ext(134)},
      {"F1, Linux console", "\x1b[[A", ext(59)},
      {"F5, Linux console", "\x1b[[E", ext(63)},
      {"keypad 7, application mode", "\x1bOw", "7"},
      {"keypad plus, application mode", "\x1bOk", "+"},
      {"umlaut as its code page 437 code", "\xc3\xbc", "\x81"},
      {"capital umlaut", "\xc3\x84", "\x8e"},
      {"sharp s", "\xc3\x9f", "\xe1"},
      {"shade in three bytes", "\xe2\x96\x93", "\xb2"},
      {"euro sign, not on the PC", "\xe2\x82\xac", std::string(1, '\xa8')},
      {"emoji in four bytes", "\xf0\x9f\x98\x80", std::string(1, '\xa8')},
      {"house sign stays above 127", "\xe2\x8c\x82", std::string(1, '\xa8')},
  };
  for (const CompleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedKey got = decodeKey(c.bytes);
    EXPECT_EQ(got.status, DecodeStatus::kComplete);
    EXPECT_EQ(got.key, c.key);
    EXPECT_EQ(got.length, c.bytes.size());
  }
}

TEST(KeyDecoder, TakesOnlyTheFirstKeyOfABurst) {
  const std::string burst = "\x1b[Ax\xc3\xa4\r";
  std::vector<std::string> keys;
  std::string_view rest = burst;
  while (!rest.empty()) {
    const DecodedKey got = decodeKey(rest);
    ASSERT_EQ(got.status, DecodeStatus::kComplete);
    keys.push_back(got.key);
    rest.remove_prefix(got.length);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{std::string(keys::kUp), "x", "\x84", "\r"}));
}

TEST(KeyDecoder, HalfReceivedSequencesWaitForMore) {
  const std::string_view cases[] = {
      "",        "\x1b",   "\x1b[",  "\x1bO", "\x1b[1", "\x1b[1;",  "\x1b[1;5",     "\x1b[2",
      "\x1b[24", "\x1b[[", "\x1bO5", "\xc3",  "\xe2",   "\xe2\x96", "\xf0\x9f\x98",
  };
  for (const std::string_view bytes : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
    EXPECT_EQ(decodeKey(bytes).status, DecodeStatus::kPartial);
  }
}

TEST(KeyDecoder, UnknownAndBrokenInputIsDroppedNotTyped) {
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t dropped;
  };
  const Case cases[] = {
      {"unknown CSI letter", "\x1b[Zq", 3},
      {"unknown tilde number", "\x1b[99~q", 5},
      {"focus report", "\x1b[I", 3},
      {"private parameters", "\x1b[?1;2c", 7},
      {"SGR mouse report", "\x1b[<0;10;5M", 10},
      {"unknown SS3 letter", "\x1bOz", 3},
      {"unknown Linux console key", "\x1b[[Z", 4},
      {"control byte breaks a CSI", "\x1b[1\r", 3},
      {"stray continuation byte",
       "\x80"
       "a",
       1},
      {"overlong two-byte form", "\xc0\xaf", 1},
      {"overlong three-byte form", "\xe0\x80\xaf", 1},
      {"surrogate half", "\xed\xa0\x80", 1},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", 1},
      {"invalid lead", "\xff", 1},
      {"lead cut off by ASCII",
       "\xc3"
       "a",
       1},
      {"Ctrl+Space", std::string(1, '\0'), 1},
      {"CSI that never ends", "\x1b[" + std::string(40, '1'), 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedKey got = decodeKey(c.bytes);
    EXPECT_EQ(got.status, DecodeStatus::kNoMatch);
    EXPECT_EQ(got.length, c.dropped);
  }
}

// Alt+letter must not read as Esc, which would end the name entry and the program.
TEST(KeyDecoder, EscBeforeALetterOrDigitIsAltWithIt) {
  const CompleteCase cases[] = {
      {"Alt+Q", "\x1bq", ext(16)},
      {"Alt+P", "\x1bp", ext(25)},
      {"Alt+A",
       "\x1b"
       "a",
       ext(30)},
      {"Alt+L", "\x1bl", ext(38)},
      {"Alt+Z", "\x1bz", ext(44)},
      {"Alt+M", "\x1bm", ext(50)},
      {"Alt+Shift+X", "\x1bX", ext(45)},
      {"Alt+1",
       "\x1b"
       "1",
       ext(120)},
      {"Alt+0",
       "\x1b"
       "0",
       ext(129)},
  };
  for (const CompleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeKey(c.bytes), (DecodedKey{DecodeStatus::kComplete, c.key, 2}));
  }
}

TEST(KeyDecoder, EscBeforeAnotherKeyIsEscThenThatKey) {
  for (const std::string bytes : {"\x1b\x1b[A", "\x1b\xc3\xbc", "\x1b ", "\x1b\r"}) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    EXPECT_EQ(decodeKey(bytes), (DecodedKey{DecodeStatus::kComplete, "\x1b", 1}));
  }
}

TEST(KeyDecoder, StalledInputAfterTheEscapeTime) {
  struct Case {
    const char* name;
    std::string bytes;
    DecodedKey want;
  };
  const Case cases[] = {
      {"lone ESC is Esc", "\x1b", {DecodeStatus::kComplete, "\x1b", 1}},
      {"ESC [ is Esc, then [", "\x1b[", {DecodeStatus::kComplete, "\x1b", 1}},
      {"ESC O is Esc, then O", "\x1bO", {DecodeStatus::kComplete, "\x1b", 1}},
      {"cut-off sequence is dropped", "\x1b[1;5", {DecodeStatus::kNoMatch, "", 5}},
      {"cut-off UTF-8 is dropped", "\xe2\x96", {DecodeStatus::kNoMatch, "", 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeStalledKey(c.bytes), c.want);
  }
}

// Every byte string, however broken, ends in whole keys or drops: the decoder always moves
// on, never reads past its input and never yields a key of code 0 alone.
TEST(KeyDecoder, AnyBytesAreConsumedToTheEnd) {
  std::uint32_t state = 12345;
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    const int length = 1 + round % 12;
    for (int i = 0; i < length; ++i) {
      state = state * 1664525u + 1013904223u;
      const char pool[] = {'\x1b', '[', 'O', '1', ';', '~', 'A', '\xc3', '\xbc', '\x80', '\xf0'};
      bytes += (state >> 24) % 3 == 0 ? static_cast<char>(state >> 16)
                                      : pool[(state >> 8) % sizeof(pool)];
    }
    std::string_view rest = bytes;
    while (!rest.empty()) {
      DecodedKey got = decodeKey(rest);
      if (got.status == DecodeStatus::kPartial) got = decodeStalledKey(rest);
      ASSERT_NE(got.status, DecodeStatus::kPartial);
      ASSERT_GE(got.length, 1u);
      ASSERT_LE(got.length, rest.size());
      if (got.status == DecodeStatus::kComplete) {
        ASSERT_NE(got.key, std::string(1, '\0'));
      }
      rest.remove_prefix(got.length);
    }
  }
}

}  // namespace
}  // namespace karomatik
