/*
 * Turns a fixed table of moves into one flat list of keys for a whole run. Each move becomes an
 * answer key, a walk along the rows, a walk along the columns and an Enter, and each key is tagged
 * with its role. Nothing here reads the game back, so a changed move must still fit all the moves
 * around it.
 */
#include "support/scripted_game.h"

#include <string_view>

#include "console/keys.h"

namespace karomatik::testing {

// The square counts are written in, not computed: 1 + 1 + 1 + 2 + 4 + 1 = 10. They decide only the
// role of the closing Enter.
const std::array<ScriptedMove, 81> kScriptedGame = {{
    {{6, 3}, 0}, {{2, 7}, 0}, {{3, 2}, 0}, {{4, 8}, 0}, {{7, 1}, 0}, {{3, 8}, 0}, {{4, 5}, 0},
    {{5, 6}, 0}, {{9, 3}, 0}, {{9, 6}, 0}, {{1, 8}, 0}, {{9, 8}, 0}, {{2, 2}, 0}, {{1, 5}, 0},
    {{3, 4}, 0}, {{8, 3}, 0}, {{6, 8}, 0}, {{4, 2}, 0}, {{1, 1}, 0}, {{1, 9}, 0}, {{9, 2}, 0},
    {{9, 4}, 0}, {{3, 7}, 0}, {{2, 6}, 0}, {{8, 2}, 0}, {{2, 3}, 0}, {{6, 4}, 0}, {{7, 2}, 0},
    {{2, 9}, 0}, {{7, 5}, 0}, {{8, 5}, 0}, {{4, 7}, 0}, {{8, 1}, 0}, {{3, 5}, 0}, {{7, 3}, 0},
    {{5, 1}, 0}, {{6, 1}, 0}, {{1, 6}, 0}, {{6, 7}, 0}, {{3, 3}, 0}, {{8, 7}, 0}, {{5, 7}, 0},
    {{8, 9}, 0}, {{7, 9}, 0}, {{1, 7}, 0}, {{9, 9}, 0}, {{5, 2}, 0}, {{7, 6}, 0}, {{1, 2}, 0},
    {{2, 4}, 0}, {{5, 5}, 0}, {{8, 8}, 0}, {{8, 6}, 0}, {{5, 9}, 0}, {{7, 8}, 0}, {{2, 1}, 0},
    {{5, 3}, 0}, {{1, 4}, 0}, {{9, 1}, 1}, {{6, 9}, 0}, {{6, 5}, 0}, {{3, 9}, 0}, {{5, 4}, 1},
    {{7, 7}, 0}, {{4, 4}, 0}, {{4, 1}, 0}, {{4, 3}, 0}, {{9, 5}, 0}, {{5, 8}, 0}, {{2, 8}, 0},
    {{4, 6}, 0}, {{3, 1}, 0}, {{4, 9}, 0}, {{6, 6}, 0}, {{8, 4}, 0}, {{3, 6}, 0}, {{9, 7}, 0},
    {{1, 3}, 1}, {{6, 2}, 2}, {{2, 5}, 4}, {{7, 4}, 1},
}};

namespace {

// Steps from index 1 to `target` along one wrapping line of nine fields, the shorter way.
void stepTowards(std::vector<ScriptedKey>& keys, int target, std::string_view forward,
                 std::string_view back) {
  // Target 6 lies 5 ahead and 4 behind, so it takes four back steps; target 1 takes none. Nine is
  // odd, so the two ways never tie.
  const int ahead = target - 1;
  const int behind = kBoardSize - ahead;
  const bool goForward = ahead <= behind;
  for (int i = 0; i < (goForward ? ahead : behind); ++i) {
    keys.push_back({std::string(goForward ? forward : back), KeyRole::cursorStep});
  }
}

}  // namespace

std::vector<ScriptedKey> scriptedRunKeys() {
  std::vector<ScriptedKey> keys;
  keys.push_back({" ", KeyRole::leaveTitle});
  for (const std::string_view name : {"Anna", "Bernd"}) {
    for (const char ch : name) keys.push_back({std::string(1, ch), KeyRole::typeName});
    keys.push_back({std::string(keys::kEnter), KeyRole::typeName});
  }
  // Nine presses, counting from target 1 up to 10.
  for (int target = 1; target < 10; ++target) {
    keys.push_back({std::string(keys::kRight), KeyRole::chooseTarget});
  }
  keys.push_back({std::string(keys::kEnter), KeyRole::startGame});
  for (const ScriptedMove& move : kScriptedGame) {
    keys.push_back({"n", KeyRole::declineExtra});
    // Both walks count from row 1, column 1, so the cursor must stand there when each move begins.
    // Field {6, 3} gives four Up, then two Right.
    stepTowards(keys, move.field.row, keys::kDown, keys::kUp);
    stepTowards(keys, move.field.col, keys::kRight, keys::kLeft);
    keys.push_back(
        {std::string(keys::kEnter), move.squares > 0 ? KeyRole::square : KeyRole::claim});
  }
  keys.push_back({" ", KeyRole::leaveResult});
  keys.push_back({std::string(keys::kEsc), KeyRole::endProgram});
  return keys;
}

}  // namespace karomatik::testing
