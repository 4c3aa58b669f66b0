// Key scripts for tests: lists of keys in the console's form, built from text, repeats and
// cursor paths, and fed to the scripted console.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "rules/board.h"
#include "support/fake_console.h"

namespace karomatik::testing {

using KeyList = std::vector<std::string>;

// One key for each character of `text`.
[[nodiscard]] KeyList typed(std::string_view text);

// `key`, `times` times over.
[[nodiscard]] KeyList repeated(std::string_view key, int times);

// The lists one after the other.
[[nodiscard]] KeyList joined(std::initializer_list<KeyList> parts);

// Down and Right from row 1, column 1 (where every turn starts) to `field`, then Enter.
[[nodiscard]] KeyList keysToChoose(Field field);

// Appends every key of `keys` to the console's script.
void press(FakeConsole& console, const KeyList& keys);

}  // namespace karomatik::testing
