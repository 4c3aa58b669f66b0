/*
 * Reads both names through a small line editor that changes the text and the screen together, one
 * key per wait; Esc at either name ends the entry with false.
 */
#include "session/name_entry.h"

#include <string_view>

#include "console/keys.h"
#include "present/name_screen.h"

namespace karomatik {
namespace {

// Only single characters join a name, which drops the extended keys (code 0 first).
bool belongsInName(std::string_view key) {
  return key.size() == 1 && isNameCharacter(key.front());
}

}  // namespace

Task<std::optional<std::string>> readName(Game& game, Seat seat) {
  Console& console = game.console;
  std::string name;
  showNameMark(console);
  for (;;) {
    const std::string key = co_await game.keys.nextKey(seat, Asked::names);
    // On an empty name Backspace falls through and is dropped below, so nothing before the input
    // is erased on the screen.
    if (!name.empty() && key == keys::kBackspace) {
      name.pop_back();
      showRemovedCharacter(console);
      continue;
    }
    if (key == keys::kEnter) {
      closeNameLine(console);
      co_return name;
    }
    if (key == keys::kEsc) co_return std::nullopt;
    // A full name still takes Backspace, Enter and Esc, since those are handled above; only
    // further characters are dropped.
    if (name.size() >= kMaxNameLength || !belongsInName(key)) continue;
    name += key;
    showTypedCharacter(console, key);
  }
}

Task<bool> enterPlayerNames(Game& game) {
  drawNameScreen(game.console);
  std::optional<std::string> first = co_await readName(game, Seat::player1);
  if (!first) co_return false;
  game.state.playerNames[kFirstPlayer] = std::move(*first);
  askSecondName(game.console);
  std::optional<std::string> second = co_await readName(game, Seat::player2);
  if (!second) co_return false;
  game.state.playerNames[kSecondPlayer] = std::move(*second);
  co_return true;
}

}  // namespace karomatik
