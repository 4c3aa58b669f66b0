// The join code: its form, its words all different (each word carries eight bits) and codes
// that differ from one draw to the next.
#include "frontends/net/join_code.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace karomatik::net {
namespace {

TEST(JoinCode, HasFourWordsOfTwoHundredFiftySixAndANumber) {
  std::set<std::string_view> words;
  for (std::size_t i = 0; i < kCodeWordCount; ++i) {
    const std::string_view word = codeWord(i);
    EXPECT_TRUE(std::all_of(word.begin(), word.end(), [](char ch) {
      return ch >= 'a' && ch <= 'z';
    })) << word;
    words.insert(word);
  }
  EXPECT_EQ(words.size(), kCodeWordCount);

  std::set<std::string> codes;
  for (int i = 0; i < 50; ++i) {
    const std::string code(makeJoinCode().view());
    EXPECT_TRUE(isJoinCode(code)) << code;
    codes.insert(code);
  }
  EXPECT_EQ(codes.size(), 50U);
}

TEST(JoinCode, RefusesWhatIsNoCode) {
  EXPECT_TRUE(isJoinCode("tanne-koffer-mond-regen-42"));
  EXPECT_TRUE(isJoinCode("abend-abend-abend-abend-0"));
  for (const char* wrong :
       {"tanne-koffer-mond-42", "tanne-koffer-mond-regen-042", "tanne-koffer-mond-regen-1000",
        "tanne-koffer-mond-regen-", "Tanne-koffer-mond-regen-4", "tanne-koffer-mond-blub-4",
        "tanne-koffer-mond-regen-4-5", "tanne koffer mond regen 4", ""}) {
    EXPECT_FALSE(isJoinCode(wrong)) << wrong;
  }
}

}  // namespace
}  // namespace karomatik::net
