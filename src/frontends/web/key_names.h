// Key names as the page and its tests type them ("Enter", "Up", "BSpace", "F1", "a", ...),
// the same names the terminal's end-to-end tests send, turned into the console's key form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace karomatik {

// The console's key for `name`: Enter, Escape, BSpace, Up, Down, Left, Right, F1, F2, Space, or
// one printable ASCII character; nothing for any other name.
[[nodiscard]] std::optional<std::string> keyForName(std::string_view name);

}  // namespace karomatik
