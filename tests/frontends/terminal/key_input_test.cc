/*
 * Drives KeyInput with bytes and made-up times, so no test has to sleep. addBytes takes what was
 * read and when, settle decides input that has waited for the escape time, and takeKey hands out
 * finished keys in order. Bytes still waiting are joined with the next ones unless settle has
 * decided them first.
 */
#include "frontends/terminal/key_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"

namespace karomatik {
namespace {

using Clock = KeyInput::Clock;
using std::chrono::milliseconds;

std::vector<std::string> takeAll(KeyInput& input) {
  std::vector<std::string> keys;
  while (auto key = input.takeKey()) keys.push_back(*key);
  return keys;
}

TEST(KeyInput, LoneEscWaitsForTheEscapeTimeThenIsEsc) {
  KeyInput input;
  const Clock::time_point start{};
  input.addBytes("\x1b", start);
  EXPECT_FALSE(input.hasKey());
  EXPECT_EQ(input.timeToSettle(start + milliseconds(10)), KeyInput::kEscapeTime - milliseconds(10));
  // One millisecond short of the escape time nothing may be decided; at exactly that time the key
  // is ready.
  input.settle(start + KeyInput::kEscapeTime - milliseconds(1));
  EXPECT_FALSE(input.hasKey());
  input.settle(start + KeyInput::kEscapeTime);
  EXPECT_EQ(takeAll(input), std::vector<std::string>{"\x1b"});
  EXPECT_EQ(input.timeToSettle(start + KeyInput::kEscapeTime), std::nullopt);
}

TEST(KeyInput, SequenceSplitAcrossReadsIsOneKey) {
  KeyInput input;
  const Clock::time_point start{};
  input.addBytes("\x1b", start);
  input.addBytes("[", start + milliseconds(5));
  input.addBytes("Ax", start + milliseconds(10));
  // The sequence is already complete, so this late call must add no key.
  input.settle(start + milliseconds(200));
  EXPECT_EQ(takeAll(input), (std::vector<std::string>{std::string(keys::kUp), "x"}));
}

// Alt+[ sends ESC [ with nothing after it; a sequence cut off is dropped, and what comes
// after the escape time is read afresh.
TEST(KeyInput, StalledInputIsDecidedThenTheNextBytesReadAfresh) {
  KeyInput input;
  const Clock::time_point start{};
  input.addBytes("\x1b[", start);
  input.settle(start + KeyInput::kEscapeTime);
  input.addBytes("\x1b[1;", start + milliseconds(100));
  input.settle(start + milliseconds(100) + KeyInput::kEscapeTime);
  // Had the dropped ESC [1; been kept, this A would have completed it as a cursor key.
  input.addBytes("A", start + milliseconds(200));
  EXPECT_EQ(takeAll(input), (std::vector<std::string>{std::string("\0\x1a", 2), "A"}));
}

TEST(KeyInput, EscapeTimeCountsFromTheLastBytes) {
  KeyInput input;
  const Clock::time_point start{};
  input.addBytes("\x1b[1", start);
  input.addBytes(";5", start + milliseconds(30));
  // This is 50 ms after the first bytes but only 20 ms after the last.
  input.settle(start + milliseconds(50));
  EXPECT_FALSE(input.hasKey());
  input.addBytes("D", start + milliseconds(60));
  EXPECT_EQ(takeAll(input), std::vector<std::string>{std::string(keys::kLeft)});
}

TEST(KeyInput, PasteArrivesWholeAndInOrder) {
  std::string paste;
  for (int i = 0; i < 1000; ++i) paste += static_cast<char>('a' + i % 26);
  KeyInput input;
  // Read in uneven chunks, one of them ending inside an umlaut.
  paste += "\xc3\xa4";
  const Clock::time_point start{};
  // The 1002 bytes make seven chunks of 143, which end at byte 1001 between the two halves of the
  // umlaut, and an eighth with the last byte alone.
  for (std::size_t at = 0; at < paste.size(); at += 143) {
    input.addBytes(std::string_view(paste).substr(at, 143), start);
  }
  const auto keys = takeAll(input);
  ASSERT_EQ(keys.size(), 1001u);
  for (std::size_t i = 0; i < 1000; ++i) ASSERT_EQ(keys[i], std::string(1, paste[i])) << i;
  EXPECT_EQ(keys[1000], "\x84");
}

}  // namespace
}  // namespace karomatik
