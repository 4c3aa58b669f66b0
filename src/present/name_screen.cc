/*
 * Draws the name entry screen and edits a name in place by stepping the text cursor back. Between
 * the editor's calls the cursor stands one column right of the mark, and each later step counts on
 * that.
 */
#include "present/name_screen.h"

namespace karomatik {
namespace {

constexpr std::string_view kLeft{&kCursorLeft, 1};

}  // namespace

void drawNameScreen(Console& console) {
  console.setColor(12, 1, 1);
  console.clearScreen();
  console.writeLineAt(20, 20, "<ESC> drücken um Spiel zu verlassen.");
  console.writeLineAt(5, 20, kFirstNameQuestion);
  console.moveCursor(7, 20);
}

void askSecondName(Console& console) {
  console.writeLineAt(10, 20, kSecondNameQuestion);
  console.moveCursor(12, 20);
}

void showNameMark(Console& console) {
  console.writeText("-");
}

void showTypedCharacter(Console& console, std::string_view key) {
  console.writeText(kLeft);
  console.writeText(key);
  console.writeText("-");
}

// With "ab-" on screen the cursor goes back onto the b, writes the mark and a blank, and steps
// back once to stand behind the mark again.
void showRemovedCharacter(Console& console) {
  console.writeText(kLeft);
  console.writeText(kLeft);
  console.writeText("- ");
  console.writeText(kLeft);
}

void closeNameLine(Console& console) {
  console.writeText(kLeft);
  console.writeText(" ");
  console.newLine();
}

}  // namespace karomatik
