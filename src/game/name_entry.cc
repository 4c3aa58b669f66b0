#include "game/name_entry.h"

#include <string_view>

#include "console/keys.h"

namespace karomatik {
namespace {

constexpr std::string_view kLeft{&kCursorLeft, 1};

// Only single characters from " " to "z" join a name. This drops control characters,
// extended keys (code 0 first), umlauts and everything else above "z".
bool belongsInName(std::string_view key) {
  if (key.size() != 1) return false;
  const auto code = static_cast<unsigned char>(key.front());
  return code >= ' ' && code <= 'z';
}

}  // namespace

std::string readName(Game& game) {
  Console& console = game.console;
  std::string name;
  console.writeText("-");
  for (;;) {
    const std::string key = console.waitKey();
    if (!name.empty() && key == keys::kBackspace) {
      name.pop_back();
      // The mark steps back onto the removed character and the old mark is blanked.
      console.writeText(kLeft);
      console.writeText(kLeft);
      console.writeText("- ");
      console.writeText(kLeft);
      continue;
    }
    if (key == keys::kEnter) {
      console.writeText(kLeft);
      console.writeText(" ");
      console.newLine();
      return name;
    }
    if (key == keys::kEsc) console.endProgram();
    if (name.size() >= kMaxNameLength || !belongsInName(key)) continue;
    name += key;
    // The character takes the mark's place and the mark moves one column on.
    console.writeText(kLeft);
    console.writeText(key);
    console.writeText("-");
  }
}

void enterPlayerNames(Game& game) {
  Console& console = game.console;
  console.setColor(12, 1, 1);
  console.clearScreen();
  console.writeLineAt(20, 20, "<ESC> drücken um Spiel zu verlassen.");
  console.writeLineAt(5, 20, "Spieler 1, bitte geben Sie Ihren Namen ein !");
  console.moveCursor(7, 20);
  game.state.playerNames[1] = readName(game);
  console.writeLineAt(10, 20, "Spieler 2, bitte geben Sie Ihren Namen ein !");
  console.moveCursor(12, 20);
  game.state.playerNames[2] = readName(game);
}

}  // namespace karomatik
