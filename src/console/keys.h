// Keys in the console's own form: one character for an ordinary key, or code 0 followed by
// the PC scan code for an extended key.
#pragma once

#include <string_view>

namespace karomatik::keys {

inline constexpr std::string_view kBackspace{"\x08", 1};
inline constexpr std::string_view kEnter{"\x0d", 1};
inline constexpr std::string_view kEsc{"\x1b", 1};
inline constexpr std::string_view kUp{"\0\x48", 2};
inline constexpr std::string_view kLeft{"\0\x4b", 2};
inline constexpr std::string_view kRight{"\0\x4d", 2};
inline constexpr std::string_view kDown{"\0\x50", 2};
inline constexpr std::string_view kF1{"\0\x3b", 2};
inline constexpr std::string_view kF2{"\0\x3c", 2};

}  // namespace karomatik::keys
