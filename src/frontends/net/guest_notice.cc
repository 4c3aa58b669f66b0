/*
 * Paints a full-screen notice row by row, setting a colour before the lines that use it and
 * centring each line by its width in characters.
 */
#include "frontends/net/guest_notice.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace karomatik::net {
namespace {

// Writes `text` centred on `row` of `screen`.
void centred(TextScreen& screen, int row, std::string_view text) {
  // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so "zurück" measures 6
  // characters although it takes 7 bytes; counting bytes would push lines with umlauts to the
  // left.
  const auto characters = static_cast<int>(std::count_if(text.begin(), text.end(), [](char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  }));
  // Columns count from 1, hence the added 1: on 80 columns a text of 10 characters would start at
  // column 36.
  screen.moveCursor(row, (kScreenCols - characters) / 2 + 1);
  screen.writeText(text);
}

}  // namespace

void drawGuestAwayNotice(TextScreen& screen, std::string_view command, std::string_view code,
                         int wrongCodes) {
  screen.setColor(15, 1, 1);
  screen.clearScreen();
  centred(screen, 9, "Die Verbindung zu Spieler 2 ist abgebrochen.");
  screen.setColor(7);
  centred(screen, 11, "Er tritt wieder bei mit dem Befehl");
  screen.setColor(15);
  centred(screen, 12, command);
  screen.setColor(7);
  centred(screen, 13, "und diesem neuen Code (der alte gilt nicht mehr):");
  screen.setColor(14);
  centred(screen, 14, code);
  if (wrongCodes > 0) {
    screen.setColor(7);
    centred(screen, 16, std::string(kWrongCodesSoFar) + std::to_string(wrongCodes));
  }
  screen.setColor(14);
  centred(screen, 18, "Esc gibt auf und kehrt zu den Namen zurück.");
  screen.setColor(7);
  centred(screen, 20, "Strg+C beendet das Programm.");
}

}  // namespace karomatik::net
