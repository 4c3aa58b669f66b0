// Fuzz target: any bytes offered as a game record (a file the player names, or the game kept
// for --resume) are read or refused at a line that exists, what is read writes back as the
// same games, and the rules take their answers or refuse one at a line of its game.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "record/record_rules.h"
#include "record/record_text.h"

namespace karomatik {
namespace {

[[noreturn]] void finding(const char* what, std::string_view bytes) {
  std::fprintf(stderr, "record reader: %s; %zu bytes\n", what, bytes.size());
  std::abort();
}

// The line a record's error may name: one that is there, or the one after the last.
bool lineExists(std::string_view text, int line) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  if (!text.empty() && text.back() != '\n') ++lines;
  return line >= 1 && static_cast<std::size_t>(line) <= lines + 1;
}

}  // namespace
}  // namespace karomatik

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace karomatik;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const RecordReading reading = readRecords(bytes);
  if (reading.games.size() != reading.firstLines.size()) finding("games without lines", bytes);
  if (reading.error) {
    if (!lineExists(bytes, reading.error->line)) finding("an error at no line", bytes);
    if (reading.error->reason.empty()) finding("an error without a reason", bytes);
    return 0;
  }
  std::string written;
  for (std::size_t game = 0; game < reading.games.size(); ++game) {
    // The rules take the answers or refuse one at a line of the game. Skipping millions of
    // draws first would only slow the search down.
    GameRecord record = reading.games[game];
    record.drawsBefore %= 1000;
    const std::optional<RecordError> ruled = checkRecord(record, reading.firstLines[game]);
    if (ruled && (ruled->line < reading.firstLines[game] || !lineExists(bytes, ruled->line))) {
      finding("a rule's refusal at no line of the game", bytes);
    }
    written += recordText(reading.games[game]);
  }
  // The format has one spelling for each game, so what was read is what was written.
  if (written != bytes) finding("read and written differ", bytes);
  const RecordReading again = readRecords(written);
  if (again.error || again.games != reading.games) finding("written does not read back", bytes);
  return 0;
}
