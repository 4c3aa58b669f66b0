/*
 * Draws the question and help lines once, after which showTarget can rewrite the number alone.
 */
#include "present/target_screen.h"

namespace karomatik {

void drawTargetScreen(Console& console) {
  console.clearScreen();
  console.setColor(7);
  console.writeLineAt(5, 5, kTargetQuestion);
  console.writeLineAt(18, 5, "Steuerung über Cursortasten.");
  console.writeLineAt(20, 5, "<ESC> drücken, um ins Namensmenü zu gelangen ");
}

void showTarget(Console& console, int target) {
  console.moveCursor(7, 5);
  // Two places, so going from 10 to 9 also blanks the old 1.
  console.writeNumber("##", target);
  console.newLine();
}

}  // namespace karomatik
