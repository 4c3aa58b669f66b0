// The help screen that F1 calls up over any screen: the rules in short, what bright and dark
// fields are, the keys of the screen it was called from and what each extra does.
#pragma once

#include <string_view>

#include "console/console.h"
#include "present/screen_style.h"

namespace karomatik {

// The screens whose keys the help explains, one for each kind of key wait.
enum class HelpTopic { title, names, target, move, extraQuestion, selection, block, result };

// Row 1 of the help screen from column 2; no other screen shows it there.
inline constexpr std::string_view kHelpTitle = "Karomatik - Hilfe";

// The row of the heading over the keys of the screen the help was called from (column 2).
inline constexpr int kHelpKeysRow = 12;

// The heading over the keys of `topic`.
[[nodiscard]] std::string_view helpKeysHeading(HelpTopic topic);

// The line under the keys of a turn where Backspace takes the person's last turn back.
inline constexpr std::string_view kUndoHelp =
    "Die Rücktaste nimmt Ihren letzten Zug und die Antwort des Computers zurück.";

// Ends the last line of the move's keys where F2 walks the cursor to the computer's tip.
inline constexpr std::string_view kHintHelp = "F2 zeigt mit dem Cursor einen Tipp.";

// Clears the screen in grey on blue and draws the help for a key wait on `topic`'s screen,
// all within 80x25 and without scrolling; its fields look as the board shows them in `style`.
// With `undo`, the keys of the turn end with kUndoHelp; with `hint`, the move's keys end
// with kHintHelp.
void drawHelpScreen(Console& console, const ScreenStyle& style, HelpTopic topic, bool undo = false,
                    bool hint = false);

}  // namespace karomatik
