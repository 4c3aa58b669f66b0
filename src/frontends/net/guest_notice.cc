/*
 * Paints the notice in fixed rows on a cleared screen; the text and what Esc is said to do depend
 * on whether a guest can still join.
 */
#include "frontends/net/guest_notice.h"

#include <algorithm>
#include <string_view>

namespace karomatik::net {
namespace {

// Writes `text` centred on `row` of `screen`.
void centred(TextScreen& screen, int row, std::string_view text) {
  // Counts characters, not bytes: UTF-8 continuation bytes have the top bits 10 and are skipped,
  // so "zurück" counts 6, not 7.
  const auto characters = static_cast<int>(std::count_if(text.begin(), text.end(), [](char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  }));
  // Columns start at 1: a text of 22 characters begins at (80 - 22) / 2 + 1 = 30.
  screen.moveCursor(row, (kScreenCols - characters) / 2 + 1);
  screen.writeText(text);
}

}  // namespace

void drawGuestAwayNotice(TextScreen& screen, bool listening) {
  screen.setColor(15, 1, 1);
  screen.clearScreen();
  centred(screen, 9, "Die Verbindung zu Spieler 2 ist abgebrochen.");
  if (listening) {
    screen.setColor(7);
    centred(screen, 12, "Das Spiel wartet, bis er wieder beitritt:");
    centred(screen, 13, "mit demselben Befehl und demselben Code.");
    screen.setColor(14);
    centred(screen, 17, "Esc gibt auf und kehrt zu den Namen zurück.");
  } else {
    screen.setColor(7);
    centred(screen, 12, "Nach drei falschen Codes nimmt das Spiel keinen Gast mehr an.");
    screen.setColor(14);
    centred(screen, 17, "Esc beendet das Spiel.");
  }
  screen.setColor(7);
  centred(screen, 19, "Strg+C beendet das Programm.");
}

}  // namespace karomatik::net
