/*
 * Fills one 80x25 screen from constant text tables at fixed rows: rules, the legend of dark and
 * bright fields, the calling screen's keys, the extras and the way out. drawHelpScreen uses the
 * topic to index the key table and adds the undo and hint texts if asked. The blocks stand close
 * together, so one more line in a table can run into the block below.
 */
#include "present/help_screen.h"

#include <array>
#include <cstddef>
#include <string>

#include "present/board_paint.h"
#include "present/extra_names.h"

namespace karomatik {
namespace {

constexpr int kTextColour = 7;
constexpr int kHeadingColour = 11;
constexpr int kTitleColour = 14;
constexpr int kExtraNameColour = 15;
constexpr int kBlue = 1;
constexpr int kLeftCol = 2;
// Leaves room for the two samples of drawLegendRow, at columns 2 to 4 and 6 to 8.
constexpr int kLegendTextCol = 10;
// The longest bare name has 33 characters and fills columns 2 to 34, which leaves one blank column
// before the effect.
constexpr int kExtraTextCol = 36;

// Five lines from row 4 end on row 8, directly above the legend on row 9.
constexpr std::array<std::string_view, 5> kRules = {
    "Abwechselnd besetzt jeder Spieler ein leeres Feld. Vier eigene dunkle Felder",
    "in einem 2x2-Block sind ein Quadrat: Es zählt einen Punkt, seine vier Felder",
    "werden hell, und die Felder schräg vor seinen Ecken gehen als dunkle Felder",
    "an den Spieler. Wer zuerst die vereinbarte Zahl an Quadraten hat, gewinnt; bei",
    "vollem Brett siegt der höhere Score, bei Gleichstand ist es unentschieden.",
};
constexpr int kRulesRow = 4;

constexpr std::string_view kDarkLegend =
    "dunkel: gesetzte und eroberte Felder; nur aus ihnen entstehen Quadrate";
constexpr std::string_view kBrightLegend =
    "hell: Felder eines gewerteten Quadrats; Extras können sie verdunkeln";
constexpr int kDarkLegendRow = 9;
constexpr int kBrightLegendRow = 10;

// A topic may fill fewer than three lines; the rest stay empty views, which drawHelpScreen takes
// as unused.
struct TopicKeys {
  std::string_view heading;
  std::array<std::string_view, 3> lines;
};

// Indexed by HelpTopic, so the entries must stand in the order of its enumerators. Three lines
// under the heading on row 12 reach row 15 and leave row 16 for kUndoHelp before the extras
// heading.
constexpr std::array<TopicKeys, 8> kTopicKeys = {{
    {"Tasten auf dem Titelbild", {"Jede Taste außer F1 führt zur Eingabe der Namen."}},
    {"Tasten bei der Eingabe der Namen",
     {"Buchstaben, Ziffern und Zeichen schreiben den Namen (bis zu 16 Zeichen), die",
      "Rücktaste löscht das letzte Zeichen, Enter schließt den Namen ab.",
      "<ESC> beendet das Programm."}},
    {"Tasten bei der Wahl des Ziels",
     {"Cursor links und rechts wählen, wie viele Quadrate zum Sieg führen (1 bis 10).",
      "Enter beginnt das Spiel, <ESC> führt zurück zur Eingabe der Namen."}},
    {"Tasten beim Zug",
     {"Die Cursortasten bewegen den gelben Cursor, Enter besetzt das leere Feld",
      "darunter; ein besetztes Feld wird mit einem Ton abgelehnt. <ESC> bricht das",
      "Spiel ab und führt zur Eingabe der Namen."}},
    {"Tasten bei der Frage nach dem Extra",
     {"J setzt Ihr Extra jetzt ein, N hebt es für einen späteren Zug auf.",
      "Andere Tasten zählen hier nicht."}},
    {"Tasten im Auswahlmodus",
     {"Die Cursortasten bewegen den gelben Cursor, Enter wählt das Feld darunter; ein",
      "Feld, das nicht passt, wird mit einem Ton abgelehnt. <ESC> verlässt den",
      "Auswahlmodus: Die offene Wahl verfällt mit dem Extra, der Zug geht weiter."}},
    {"Tasten bei der Wahl des hellen Quadrats",
     {"Die Cursortasten bewegen den gelben 2x2-Block; Enter verdunkelt ihn, wenn er",
      "ein helles Quadrat von Ihnen ist, sonst erklingt ein Ton. <ESC> behält das",
      "Extra für Ihren nächsten Zug, und dieser Zug geht weiter."}},
    {"Tasten nach dem Spiel",
     {"Jede Taste außer F1 führt zur Eingabe der Namen für ein neues Spiel."}},
}};

constexpr std::string_view kExtrasHeading =
    "Extras: beim Zugwechsel per Zufall vergeben, zu Beginn des Zuges mit J genutzt";
// The seven extras below it fill rows 18 to 24, right up to the leave line on row 25.
constexpr int kExtrasHeadingRow = 17;

struct ExtraHelp {
  Extra extra;
  std::string_view effect;
};

// Every extra that can be awarded; extra 7 never is.
constexpr std::array<ExtraHelp, 7> kExtrasHelp = {{
    {Extra::darkenOneField, "ein eigenes helles Feld wird dunkel"},
    {Extra::darkenTwoFields, "zwei eigene helle Felder werden dunkel"},
    {Extra::takeOpponentField, "ein dunkles Feld des Gegners wird Ihres"},
    {Extra::twoMoves, "Sie ziehen zweimal hintereinander"},
    {Extra::takeRandomFields, "bis zu 4 dunkle Gegnerfelder werden Ihre"},
    {Extra::invertRandomFields, "bis zu 10 Felder wechseln den Besitzer"},
    {Extra::darkenSquare, "ein eigenes helles Quadrat wird dunkel"},
}};

constexpr std::string_view kLeaveLine = " Eine beliebige Taste schließt die Hilfe.";

// Text without a line end: every help line ends before column 80, so none wraps or scrolls.
void writeAt(Console& console, int row, int col, int colour, std::string_view text) {
  console.setColor(colour);
  console.moveCursor(row, col);
  console.writeText(text);
}

// The name as the panel shows it, without the dashes that pad it to 34 characters.
std::string_view bareName(Extra extra) {
  std::string_view name = extraName(extra);
  // Needs a name with at least one character other than a dash, since the search results are used
  // unchecked. Searching by bytes does not split an umlaut, because no byte of a multi-byte UTF-8
  // character equals a dash.
  name.remove_prefix(name.find_first_not_of('-'));
  // For "-----1 helles Feld verdunkeln-----" 29 characters are left here and the last letter is at
  // index 23, so 29 - 1 - 23 = 5 dashes go. A name that ends in a letter loses none.
  name.remove_suffix(name.size() - 1 - name.find_last_not_of('-'));
  return name;
}

// A field of each player as the board shows cell value `value(player)`, then the legend's text.
void drawLegendRow(Console& console, const ScreenStyle& style, int row, int (*value)(int),
                   std::string_view text) {
  for (const int player : kPlayers) {
    const auto code = static_cast<char>(fieldCode(style, value(player)));
    console.setColor(fieldColor(value(player)));
    console.moveCursor(row, kLeftCol + 4 * (player - kFirstPlayer));
    console.writeCodes(std::string(3, code));
  }
  writeAt(console, row, kLegendTextCol, kTextColour, text);
}

}  // namespace

std::string_view helpKeysHeading(HelpTopic topic) {
  return kTopicKeys[static_cast<std::size_t>(topic)].heading;
}

void drawHelpScreen(Console& console, const ScreenStyle& style, HelpTopic topic, bool undo,
                    bool hint) {
  // The colours come before the clearing, because the screen is cleared in the colours in force.
  console.setColor(kTextColour, kBlue, kBlue);
  console.clearScreen();
  writeAt(console, 1, kLeftCol, kTitleColour, kHelpTitle);

  writeAt(console, kRulesRow - 1, kLeftCol, kHeadingColour, "Spielregeln");
  for (std::size_t i = 0; i < kRules.size(); ++i) {
    writeAt(console, kRulesRow + static_cast<int>(i), kLeftCol, kTextColour, kRules[i]);
  }
  drawLegendRow(console, style, kDarkLegendRow, darkField, kDarkLegend);
  drawLegendRow(console, style, kBrightLegendRow, brightField, kBrightLegend);

  const TopicKeys& keys = kTopicKeys[static_cast<std::size_t>(topic)];
  writeAt(console, kHelpKeysRow, kLeftCol, kHeadingColour, keys.heading);
  // The row after the last filled line, where kUndoHelp goes: 14 after a single line, 16 after
  // three.
  int afterKeys = kHelpKeysRow + 1;
  for (std::size_t i = 0; i < keys.lines.size(); ++i) {
    const int row = kHelpKeysRow + 1 + static_cast<int>(i);
    std::string line(keys.lines[i]);
    // The tip joins the third line instead of taking a row of its own: 41 characters, a blank and
    // 35 more end at column 78. It relies on the move's third line being filled; with an empty one
    // afterKeys would stay on that row and kUndoHelp would overwrite the tip.
    if (hint && topic == HelpTopic::move && i + 1 == keys.lines.size()) {
      line.append(" ").append(kHintHelp);
    }
    writeAt(console, row, kLeftCol, kTextColour, line);
    if (!keys.lines[i].empty()) afterKeys = row + 1;
  }
  if (undo) writeAt(console, afterKeys, kLeftCol, kTextColour, kUndoHelp);

  writeAt(console, kExtrasHeadingRow, kLeftCol, kHeadingColour, kExtrasHeading);
  for (std::size_t i = 0; i < kExtrasHelp.size(); ++i) {
    const int row = kExtrasHeadingRow + 1 + static_cast<int>(i);
    writeAt(console, row, kLeftCol, kExtraNameColour, bareName(kExtrasHelp[i].extra));
    writeAt(console, row, kExtraTextCol, kTextColour, kExtrasHelp[i].effect);
  }

  console.setColor(kTextColour);
  // Goes through writeBottomRow, since a line end on row 25 would scroll the help.
  console.writeBottomRow(kLeaveLine);
}

}  // namespace karomatik
