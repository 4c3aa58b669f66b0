// The name entry: both players type their names, each with a one-line editor; Esc there ends
// the program.
#pragma once

#include <string>

#include "game/game.h"

namespace karomatik {

// The longest name the editor takes.
inline constexpr std::size_t kMaxNameLength = 16;

// Edits one name at the text cursor, with a "-" mark after the last character: printable
// keys of codes 32 to 122 are appended up to 16 characters, Backspace removes the last one,
// other keys are ignored. Enter blanks the mark, ends the line and returns the name; Esc ends
// the program through endProgram.
[[nodiscard]] std::string readName(Game& game);

// Clears the screen and reads the names of player 1 and player 2 into playerNames, in light
// red on blue; Esc ends the program.
void enterPlayerNames(Game& game);

}  // namespace karomatik
