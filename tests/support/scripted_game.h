// One fixed game of 81 moves, 40 and 41 for the two players, with ten squares among them
// (chains of two and of four), that ends on a full board in a 5 to 5 draw at target 10; and
// the keys that play it from the title screen to the end of the program.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "rules/board.h"

namespace karomatik::testing {

// One claim of the game: the field, and how many squares the claim scores.
struct ScriptedMove {
  Field field;
  int squares = 0;
};

// Player 1 makes the moves of even index, player 2 those of odd index. No captured corner
// field ever lands on an empty field, so every one of the 81 claims is made.
extern const std::array<ScriptedMove, 81> kScriptedGame;

// What a key of the script does, so that a measurement can group its effects.
enum class KeyRole {
  leaveTitle,    // any key on the title
  typeName,      // a character or Enter on the name entry
  chooseTarget,  // Right on the target screen
  startGame,     // Enter on the target screen: the whole game screen appears
  declineExtra,  // "n" before every move: declines a held extra, else ignored
  cursorStep,    // one step of the yellow cursor
  claim,         // Enter on an empty field that completes no square
  square,        // Enter on an empty field that completes one or more squares
  leaveResult,   // any key on the result screen
  endProgram,    // Esc on the name entry
};

struct ScriptedKey {
  std::string key;  // in the console's form (console/keys.h)
  KeyRole role;
};

// The whole run: title, names "Anna" and "Bernd", target 10, the 81 moves of kScriptedGame
// (each reached from the top-left field by the shortest way round), the result, Esc.
[[nodiscard]] std::vector<ScriptedKey> scriptedRunKeys();

}  // namespace karomatik::testing
