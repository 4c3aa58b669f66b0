// The name entry screen and its one-line editor, in which a "-" mark follows the last
// character typed.
#pragma once

#include <string_view>

#include "console/console.h"

namespace karomatik {

// The questions for the names, on rows 5 and 10 from column 20.
inline constexpr std::string_view kFirstNameQuestion =
    "Spieler 1, bitte geben Sie Ihren Namen ein !";
inline constexpr std::string_view kSecondNameQuestion =
    "Spieler 2, bitte geben Sie Ihren Namen ein !";

// Clears the screen in light red on blue, shows how to leave and asks for player 1's name;
// the text cursor stands where the name goes.
void drawNameScreen(Console& console);

// Asks for player 2's name; the text cursor stands where it goes.
void askSecondName(Console& console);

// The editor's mark at the text cursor, where the first character will go.
void showNameMark(Console& console);

// The character `key` takes the mark's place and the mark moves one column on.
void showTypedCharacter(Console& console, std::string_view key);

// The mark steps back onto the removed last character and the old mark is blanked.
void showRemovedCharacter(Console& console);

// The mark is blanked and the line ended: the name is complete.
void closeNameLine(Console& console);

}  // namespace karomatik
