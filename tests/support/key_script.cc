/*
 * Builds key lists that can be nested into longer scripts, then appends them to a console.
 */
#include "support/key_script.h"

#include "console/keys.h"

namespace karomatik::testing {

KeyList typed(std::string_view text) {
  KeyList keys;
  for (const char ch : text) keys.emplace_back(1, ch);
  return keys;
}

// Requires `times` of 0 or more, since the cast turns a negative count into a huge size.
KeyList repeated(std::string_view key, int times) {
  return KeyList(static_cast<std::size_t>(times), std::string(key));
}

KeyList joined(std::initializer_list<KeyList> parts) {
  KeyList keys;
  for (const KeyList& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

KeyList keysToChoose(Field field) {
  // Field (3,2) gives Down, Down, Right, Enter; field (1,1) gives Enter alone.
  return joined({repeated(keys::kDown, field.row - 1),
                 repeated(keys::kRight, field.col - 1),
                 {std::string(keys::kEnter)}});
}

void press(FakeConsole& console, const KeyList& keys) {
  for (const std::string& key : keys) console.pressKey(key);
}

}  // namespace karomatik::testing
