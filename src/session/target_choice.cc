#include "session/target_choice.h"

#include "console/keys.h"
#include "present/target_screen.h"

namespace karomatik {
namespace {

constexpr int kLowestTarget = 1;
constexpr int kHighestTarget = 10;
// Scan codes of Left and Right; the screen looks only at a key's last character, so the
// letters "K" and "M" count as well.
constexpr char kLowerCode = 75;
constexpr char kRaiseCode = 77;

}  // namespace

Task<bool> chooseTargetScore(Game& game) {
  int& target = game.state.targetScore;
  drawTargetScreen(game.console);
  target = kLowestTarget;
  for (;;) {
    showTarget(game.console, target);
    const std::string key = co_await game.keys.nextKey(Seat::player1, Asked::target);
    if (key.empty()) continue;
    if (key.back() == kLowerCode && target > kLowestTarget) --target;
    if (key.back() == kRaiseCode && target < kHighestTarget) ++target;
    if (key == keys::kEnter) co_return true;
    if (key == keys::kEsc) co_return false;
  }
}

}  // namespace karomatik
