// The one record of game state: names, target, whose turn it is, scores, extras, the cursor
// and two flags. Per-player entries are indexed by the player number, 1 or 2.
#pragma once

#include <array>
#include <cassert>
#include <string>

namespace karomatik {

// One value for each of the two players, indexed by player number 1 or 2.
template <typename T>
class PerPlayer {
 public:
  [[nodiscard]] T& operator[](int player) { return values_[slot(player)]; }
  [[nodiscard]] const T& operator[](int player) const { return values_[slot(player)]; }

 private:
  static std::size_t slot(int player) {
    assert(player == 1 || player == 2);
    return static_cast<std::size_t>(player - 1);
  }
  std::array<T, 2> values_{};
};

// Codes of the keys that choose a field or a block.
enum class CursorKey { enter = 0, left = 1, right = 2, up = 3, down = 4, esc = 10 };

struct GameState {
  PerPlayer<std::string> playerNames;  // 0 to 16 characters of codes 32 to 122
  int targetScore = 0;                 // 1 to 10
  int currentPlayer = 0;               // 1 or 2 during a game
  PerPlayer<int> scores;
  PerPlayer<int> heldExtra;    // extra number 0 to 8, 0 = none
  PerPlayer<int> activeExtra;  // extra number 0 to 8, 0 = none
  int cursorRow = 0;           // 1 to 9
  int cursorCol = 0;           // 1 to 9
  CursorKey cursorKey = CursorKey::enter;
  bool escPressed = false;
  bool boardFull = false;
};

}  // namespace karomatik
