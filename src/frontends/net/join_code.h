// The one-time join code the host prints for his guest: four words of a list of 256 and a
// number below 1000, from the operating system's random source (42 bits), e.g.
// "tanne-koffer-mond-regen-42".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "frontends/net/secret.h"

namespace karomatik::net {

inline constexpr int kCodeWords = 4;
inline constexpr std::size_t kCodeWordCount = 256;

// A new code, drawn with libsodium's randombytes.
[[nodiscard]] SecretText makeJoinCode();
// Whether `code` has the form of a join code: known words, a number without leading zeros.
[[nodiscard]] bool isJoinCode(std::string_view code);
// The word of the list at `index` (below kCodeWordCount).
[[nodiscard]] std::string_view codeWord(std::size_t index);

}  // namespace karomatik::net
