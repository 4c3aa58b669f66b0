/*
 * Translates a key name by exact, case-sensitive match against a fixed table, then falls back to
 * the space and single characters.
 */
#include "frontends/web/key_names.h"

#include <array>
#include <utility>

#include "console/keys.h"

namespace karomatik {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kNamedKeys = {{
    {"Enter", keys::kEnter},
    {"Escape", keys::kEsc},
    {"BSpace", keys::kBackspace},
    {"Up", keys::kUp},
    {"Down", keys::kDown},
    {"Left", keys::kLeft},
    {"Right", keys::kRight},
    {"F1", keys::kF1},
    {"F2", keys::kF2},
}};

}  // namespace

std::optional<std::string> keyForName(std::string_view name) {
  for (const auto& [known, key] : kNamedKeys) {
    if (name == known) return std::string(key);
  }
  if (name == "Space") return std::string(" ");
  // The size test must come first, since front() of an empty name is undefined; DEL and bytes from
  // 0x80 fail whether char is signed or not.
  if (name.size() == 1 && name.front() >= ' ' && name.front() < '\x7f') return std::string(name);
  return std::nullopt;
}

}  // namespace karomatik
