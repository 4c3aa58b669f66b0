#include "game/target_screen.h"

#include <string_view>

#include "console/keys.h"

namespace karomatik {
namespace {

constexpr int kLowestTarget = 1;
constexpr int kHighestTarget = 10;
// Scan codes of Left and Right; the screen looks only at a key's last character, so the
// letters "K" and "M" count as well.
constexpr char kLowerCode = 75;
constexpr char kRaiseCode = 77;

}  // namespace

bool chooseTargetScore(Game& game) {
  Console& console = game.console;
  int& target = game.state.targetScore;
  // The background stays the blue of the name entry; only the foreground changes.
  console.clearScreen();
  console.setColor(7);
  console.writeLineAt(5, 5, "Bitte geben Sie die Anzahl der Quadrate an, die zum Sieg führt !");
  console.writeLineAt(18, 5, "Steuerung über Cursortasten.");
  console.writeLineAt(20, 5, "<ESC> drücken, um ins Namensmenü zu gelangen ");
  target = kLowestTarget;
  for (;;) {
    console.moveCursor(7, 5);
    console.writeNumber("##", target);
    console.newLine();
    const std::string key = console.waitKey();
    if (key.empty()) continue;
    if (key.back() == kLowerCode && target > kLowestTarget) --target;
    if (key.back() == kRaiseCode && target < kHighestTarget) ++target;
    if (key == keys::kEnter) return true;
    if (key == keys::kEsc) return false;
  }
}

}  // namespace karomatik
