/*
 * Feeds byte strings to decodeKey and decodeStalledKey and compares the status, the key and the
 * number of bytes used. decodeKey answers with a complete key, a partial one that needs more
 * bytes, or no match, where the length says how much to drop. decodeStalledKey settles what
 * decodeKey leaves partial once no more bytes come. A caller removes the reported length and
 * decodes the rest, as the burst test and the random test at the end do.
 */
#include "frontends/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

namespace karomatik {
namespace {

using namespace std::string_literals;

// An extended key is two bytes, a zero and then the scan code, so ext(71) stands for Home and
// cannot be mistaken for the letter G, which is also 71.
std::string ext(std::uint8_t scan) {
  return extendedKey(scan);
}

// The bytes must hold exactly one key, because the tests compare the decoded length with the size
// of the whole string.
struct CompleteCase {
  const char* name;
  std::string bytes;
  std::string key;
};

TEST(KeyDecoder, WholeSequencesGiveTheirKey) {
  // Different terminals send different bytes for one key, and modifiers on cursor and editing keys
  // are ignored: ESC [1;5A gives the same key as ESC [A. Characters outside code page 437 all
  // become 0xA8. The house sign does too, since its own code there is 127, which as input means
  // Backspace. Ctrl+Space is built with an explicit length because a zero byte would end a plain
  // literal.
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
      {"Shift+Delete, rxvt", "\x1b[3$", ext(83)},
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
      {"Shift+Tab", "\x1b[Z", ext(0x0F)},
      {"Ctrl+Shift+Tab", "\x1b[1;5Z", ext(0x0F)},
      {"Ctrl+Space", std::string(1, '\0'), ext(0x03)},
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
    // A shorter length would leave the tail of a sequence behind, to be typed as letters.
    EXPECT_EQ(got.length, c.bytes.size());
  }
}

TEST(KeyDecoder, TakesOnlyTheFirstKeyOfABurst) {
  const std::string burst = "\x1b[Ax\xc3\xa4\r";
  std::vector<std::string> keys;
  // The view points into burst and is only moved forward: 3 bytes for Up, 1 for x, 2 for the
  // umlaut and 1 for Enter.
  std::string_view rest = burst;
  while (!rest.empty()) {
    const DecodedKey got = decodeKey(rest);
    // A partial result has to end the test, because this loop has no further bytes to add.
    ASSERT_EQ(got.status, DecodeStatus::kComplete);
    keys.push_back(got.key);
    rest.remove_prefix(got.length);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{std::string(keys::kUp), "x", "\x84", "\r"}));
}

TEST(KeyDecoder, HalfReceivedSequencesWaitForMore) {
  // Each of these can still grow into a key, so nothing may be decided yet. ESC [2 could become
  // Insert with a tilde, or F10 with "1~". Empty input counts as partial too.
  const std::string_view cases[] = {
      "",        "\x1b",   "\x1b[",  "\x1bO", "\x1b[1", "\x1b[1;",  "\x1b[1;5",     "\x1b[2",
      "\x1b[24", "\x1b[[", "\x1bO5", "\xc3",  "\xe2",   "\xe2\x96", "\xf0\x9f\x98",
  };
  for (const std::string_view bytes : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
    EXPECT_EQ(decodeKey(bytes).status, DecodeStatus::kPartial);
  }
}

// A key the tables do not know is still a key: the title and the result take any key.
TEST(KeyDecoder, UnknownSequencesAreAKeyOfTheirOwn) {
  // All of these are complete in form but have no entry of their own. They share the code 0xF0,
  // and their whole length is used up so that no part of them reaches the screen as text.
  const std::string_view cases[] = {
      "\x1b[I",  // focus report or an unknown letter
      "\x1b[q", "\x1b[2;3X", "\x1b[99~", "\x1b[25$", "\x1b[~",
      "\x1bOz", "\x1bO5Y",   "\x1b[[Z",  "\x1b[E",   "\x1b[1;2K",
  };
  for (const std::string_view bytes : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
    EXPECT_EQ(decodeKey(bytes), (DecodedKey{DecodeStatus::kComplete, ext(0xF0), bytes.size()}));
  }
}

TEST(KeyDecoder, ReportsAndBrokenInputAreDroppedNotTyped) {
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t dropped;
  };
  // The dropped length decides what is read next. A control byte that breaks a sequence is not
  // part of the drop: of ESC [1 CR only 3 bytes go, and the CR is still Enter. Bad UTF-8 loses
  // just its first byte, and the continuation bytes behind it are then dropped as strays. The
  // endless CSI has 42 bytes, of which 32 are given up at once. Literals such as "\x80" "a" are
  // split because the hex escape would otherwise swallow the letter.
  const Case cases[] = {
      {"private parameters", "\x1b[?1;2c", 7},
      {"SGR mouse report", "\x1b[<0;10;5M", 10},
      {"control byte breaks a CSI", "\x1b[1\r", 3},
      {"control byte breaks an SS3", "\x1bO5\r", 3},
      {"control byte breaks a Linux console key", "\x1b[[\r", 3},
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
      {"Alt with an invalid lead", "\x1b\xff", 2},
      {"Alt with a cut-off character",
       "\x1b\xc3"
       "a",
       2},
      {"CSI that never ends", "\x1b[" + std::string(40, '1'), 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedKey got = decodeKey(c.bytes);
    EXPECT_EQ(got.status, DecodeStatus::kNoMatch);
    EXPECT_EQ(got.length, c.dropped);
  }
}

// ESC before a key is Alt with it, never Esc, which would end the name entry and the program.
TEST(KeyDecoder, EscBeforeAKeyIsAltWithIt) {
  // The scan code names a key and not a character, so signs that share a key share a code: Alt+1
  // and Alt+! are both 120, and Ctrl+Alt+A equals Alt+A. German letters take the code of the sign
  // in their place on a US keyboard, so Alt+Ö matches Alt+; with 0x27. Characters without a code
  // of their own give 0xF1.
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
      {"Alt+Backspace 127", "\x1b\x7f", ext(0x0E)},
      {"Alt+Backspace 8", "\x1b\x08", ext(0x0E)},
      {"Alt+Enter", "\x1b\r", ext(0x1C)},
      {"Alt+Enter as LF", "\x1b\n", ext(0x1C)},
      {"Alt+Tab", "\x1b\t", ext(0xA5)},
      {"Alt+Space", "\x1b ", ext(0x39)},
      {"Ctrl+Alt+Space", std::string("\x1b\0", 2), ext(0x03)},
      {"Ctrl+Alt+A", "\x1b\x01", ext(30)},
      {"Ctrl+Alt+K", "\x1b\x0b", ext(37)},
      {"Ctrl+Alt+Z", "\x1b\x1a", ext(44)},
      {"Ctrl+Alt+backslash", "\x1b\x1c", ext(0x2B)},
      {"Ctrl+Alt+underscore", "\x1b\x1f", ext(0x82)},
      {"Alt+.", "\x1b.", ext(0x34)},
      {"Alt+>", "\x1b>", ext(0x34)},
      {"Alt+,", "\x1b,", ext(0x33)},
      {"Alt+-", "\x1b-", ext(0x82)},
      {"Alt+=", "\x1b=", ext(0x83)},
      {"Alt+;", "\x1b;", ext(0x27)},
      {"Alt+'", "\x1b'", ext(0x28)},
      {"Alt+`", "\x1b`", ext(0x29)},
      {"Alt+/", "\x1b/", ext(0x35)},
      {"Alt+backslash", "\x1b\\", ext(0x2B)},
      {"Alt+]", "\x1b]", ext(0x1B)},
      {"Alt+!", "\x1b!", ext(120)},
      {"Alt+)", "\x1b)", ext(129)},
      {"Alt+ü", "\x1b\xc3\xbc", ext(0x1A)},
      {"Alt+Ö", "\x1b\xc3\x96", ext(0x27)},
      {"Alt+ä", "\x1b\xc3\xa4", ext(0x28)},
      {"Alt+ß", "\x1b\xc3\x9f", ext(0x82)},
      {"Alt+é", "\x1b\xc3\xa9", ext(0xF1)},
      {"Alt+euro sign", "\x1b\xe2\x82\xac", ext(0xF1)},
  };
  for (const CompleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeKey(c.bytes), (DecodedKey{DecodeStatus::kComplete, c.key, c.bytes.size()}));
  }
  // Alt+Esc is ESC ESC before anything that starts no sequence.
  EXPECT_EQ(decodeKey("\x1b\x1bq"), (DecodedKey{DecodeStatus::kComplete, ext(0x01), 2}));
}

// Alt with a cursor key (ESC before its sequence) acts as the cursor key, like any modifier.
TEST(KeyDecoder, AltBeforeASequenceIsThatKey) {
  // The key is the one the sequence gives without the first ESC, but the length counts that ESC
  // too: Alt+Up uses 4 bytes.
  const CompleteCase cases[] = {
      {"Alt+Up", "\x1b\x1b[A", std::string(keys::kUp)},
      {"Alt+Left, application mode", "\x1b\x1bOD", std::string(keys::kLeft)},
      {"Alt+Delete", "\x1b\x1b[3~", ext(83)},
      {"Alt+Shift+Tab", "\x1b\x1b[Z", ext(0x0F)},
      {"Alt with an unknown sequence", "\x1b\x1b[q", ext(0xF0)},
  };
  for (const CompleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeKey(c.bytes), (DecodedKey{DecodeStatus::kComplete, c.key, c.bytes.size()}));
  }
  // ESC ESC alone stays open, since a following "[A" would make it Alt+Up and a q would make it
  // Alt+Esc.
  for (const std::string_view bytes : {"\x1b\x1b", "\x1b\x1b[", "\x1b\x1b[1;", "\x1b\xc3"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
    EXPECT_EQ(decodeKey(bytes).status, DecodeStatus::kPartial);
  }
}

TEST(KeyDecoder, StalledInputAfterTheEscapeTime) {
  struct Case {
    const char* name;
    std::string bytes;
    DecodedKey want;
  };
  // What can stand alone as a key becomes that key, and everything else is dropped in full with an
  // empty key. ESC ESC [ gives the same key as ESC [ but uses 3 bytes.
  const Case cases[] = {
      {"lone ESC is Esc", "\x1b", {DecodeStatus::kComplete, "\x1b", 1}},
      {"ESC [ is Alt+[", "\x1b[", {DecodeStatus::kComplete, ext(0x1A), 2}},
      {"ESC O is Alt+O", "\x1bO", {DecodeStatus::kComplete, ext(24), 2}},
      {"ESC ESC is Alt+Esc", "\x1b\x1b", {DecodeStatus::kComplete, ext(0x01), 2}},
      {"ESC ESC [ is Alt+[", "\x1b\x1b[", {DecodeStatus::kComplete, ext(0x1A), 3}},
      {"cut-off sequence is dropped", "\x1b[1;5", {DecodeStatus::kNoMatch, "", 5}},
      {"cut-off Alt sequence is dropped", "\x1b\x1b[1", {DecodeStatus::kNoMatch, "", 4}},
      {"cut-off UTF-8 is dropped", "\xe2\x96", {DecodeStatus::kNoMatch, "", 2}},
      {"Alt with cut-off UTF-8 is dropped", "\x1b\xe2\x96", {DecodeStatus::kNoMatch, "", 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeStalledKey(c.bytes), c.want);
  }
}

// The target screen reads only a key's last byte, so "K" and "M" there are Left and Right;
// 0x3B is F1, the help key. Every key a table or the Alt rules make is checked, whole and
// stalled: no other key may end in these bytes.
TEST(KeyDecoder, OnlyTheCursorKeysEndInKOrMAndOnlyF1In0x3B) {
  std::vector<std::string> inputs;
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    // The prefixes are strings and not literals, so that the byte 0 can be appended like any
    // other. With 256 bytes and 8 prefixes this gives 2048 inputs.
    for (const std::string& prefix :
         {""s, "\x1b"s, "\x1b\x1b"s, "\x1b["s, "\x1bO"s, "\x1b[1;3"s, "\x1b[["s, "\x1b\x1b["s}) {
      inputs.push_back(prefix + one);
    }
  }
  // The numbers run past the known ones, such as 24 for F12, so unknown numbers are checked as
  // well.
  for (int number = 0; number < 40; ++number) {
    for (const char* final : {"~", "^", "$", "@", ";5~"}) {
      inputs.push_back("\x1b[" + std::to_string(number) + final);
    }
  }
  // These are all the characters that take two bytes in UTF-8, each plain and with Alt. For ü,
  // 0xFC, the parts are 0xC0 | 3 = 0xC3 and 0x80 | 0x3C = 0xBC.
  for (char32_t ch = 0x80; ch < 0x800; ++ch) {
    const std::string utf8 = {static_cast<char>(0xC0 | (ch >> 6)),
                              static_cast<char>(0x80 | (ch & 0x3F))};
    inputs.push_back(utf8);
    inputs.push_back("\x1b" + utf8);
  }
  const std::string f1Keys[] = {"\x1bOP", "\x1b[P", "\x1b[11~", "\x1b[[A"};
  for (const std::string& bytes : inputs) {
    for (const DecodedKey& got : {decodeKey(bytes), decodeStalledKey(bytes)}) {
      // A typed K, M or semicolon is a one-byte key and rightly ends in that byte, so only
      // two-byte keys are compared.
      if (got.status != DecodeStatus::kComplete || got.key.size() != 2) continue;
      SCOPED_TRACE(::testing::PrintToString(bytes));
      const char last = got.key.back();
      if (last == 'K') {
        EXPECT_EQ(got.key, keys::kLeft);
      }
      if (last == 'M') {
        EXPECT_EQ(got.key, keys::kRight);
      }
      if (last == '\x3b') {
        const bool f1 =
            std::any_of(std::begin(f1Keys), std::end(f1Keys), [&](const std::string& key) {
              // Comparing the first three bytes also admits F1 with a modifier: ESC [1;3P ends in
              // none of the listed strings, but it contains ESC [1.
              return bytes.ends_with(key) || bytes.find(key.substr(0, 3)) != std::string::npos;
            });
        EXPECT_TRUE(f1) << "0x3B from no F1 sequence";
      }
    }
  }
}

// Every byte string, however broken, ends in whole keys or drops: the decoder always moves
// on, never reads past its input and never yields a key of code 0 alone.
TEST(KeyDecoder, AnyBytesAreConsumedToTheEnd) {
  // The fixed start value makes every run produce the same bytes, so a failure can be repeated.
  // The unsigned arithmetic wraps around by definition.
  std::uint32_t state = 12345;
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    const int length = 1 + round % 12;
    for (int i = 0; i < length; ++i) {
      state = state * 1664525u + 1013904223u;
      // The pool holds bytes that start, continue or end sequences, since purely random bytes
      // would seldom form one. About one byte in three is still taken freely from all 256 values.
      const char pool[] = {'\x1b', '[', 'O', '1', ';', '~', 'A', '\xc3', '\xbc', '\x80', '\xf0'};
      bytes += (state >> 24) % 3 == 0 ? static_cast<char>(state >> 16)
                                      : pool[(state >> 8) % sizeof(pool)];
    }
    std::string_view rest = bytes;
    while (!rest.empty()) {
      DecodedKey got = decodeKey(rest);
      // This stands in for the escape time running out: no more bytes will come, so the stalled
      // decoder must decide.
      if (got.status == DecodeStatus::kPartial) got = decodeStalledKey(rest);
      ASSERT_NE(got.status, DecodeStatus::kPartial);
      // At least one byte must go or the loop would never end, and no more than are left or
      // remove_prefix would be undefined.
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
