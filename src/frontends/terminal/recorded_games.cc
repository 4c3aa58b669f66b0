/*
 * Turns record text, from a named file or a kept game, into games ready to play or into one
 * refusal line. Both loaders pass their text to a common rule check, and the result is all or
 * nothing: a refusal comes with an empty game list. Paths are cleaned before they enter a message,
 * while the file itself is opened by its raw path.
 */
#include "frontends/terminal/recorded_games.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "record/record_rules.h"

namespace karomatik {
namespace {

// The games of `text`, or the refusal naming `source` and the line.
LoadedRecord playable(const std::string& text, const std::string& source) {
  RecordReading reading = readPlayableRecords(text);
  LoadedRecord loaded;
  if (reading.error) {
    loaded.refusal = "karomatik: " + source + ", Zeile " + std::to_string(reading.error->line) +
                     ": " + reading.error->reason;
    return loaded;
  }
  loaded.games = std::move(reading.games);
  return loaded;
}

// `text` with its control characters as '?', so that a name echoed in a message cannot steer
// the terminal.
std::string printable(std::string text) {
  for (char& c : text) {
    // Where char is signed, the bytes of a UTF-8 umlaut are negative; without the cast they would
    // count as below 0x20 and become '?'.
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = '?';
  }
  return text;
}

// Why a file could not be read, in German where the reason is a common one.
std::string readFault(int error) {
  if (error == ENOENT) return "die Datei gibt es nicht";
  if (error == EACCES) return "der Zugriff ist nicht erlaubt";
  if (error == EISDIR) return "das ist ein Ordner";
  return std::strerror(error);
}

}  // namespace

LoadedRecord loadRecordFile(const std::string& path) {
  LoadedRecord loaded;
  const std::string shown = printable(path);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    loaded.refusal = "karomatik: " + shown + " lässt sich nicht lesen: " + readFault(errno);
    return loaded;
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // A directory opens for reading without error on Linux, so EISDIR comes up here and not at the
    // open.
    if (got < 0) {
      loaded.refusal = "karomatik: " + shown + " lässt sich nicht lesen: " + readFault(errno);
      break;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    // Checked after each chunk, so an endless source cannot fill the memory: the text grows at
    // most one buffer, 65536 bytes, past the limit.
    if (text.size() > kLargestRecordFile) {
      loaded.refusal = "karomatik: " + shown + " ist zu groß für eine Aufzeichnung";
      break;
    }
  }
  close(fd);
  if (loaded.refusal) return loaded;
  return playable(text, shown);
}

LoadedRecord loadKeptGame(const KeptGame& kept) {
  LoadedRecord loaded;
  try {
    const std::optional<std::string> text = kept.load();
    if (!text) {
      loaded.refusal = "karomatik: es gibt keine unterbrochene Partie, die sich fortsetzen ließe";
      return loaded;
    }
    loaded = playable(*text, printable(kept.path()));
    // An interrupted game is exactly one record without an end. The size is tested first, so an
    // empty list never reaches games[0].
    if (!loaded.refusal && (loaded.games.size() != 1 || loaded.games[0].end)) {
      loaded.games.clear();
      loaded.refusal = "karomatik: " + printable(kept.path()) + " hält keine unterbrochene Partie";
    }
  } catch (const KeptGameUnavailable& error) {
    loaded.refusal = "karomatik: " + printable(error.what());
  }
  return loaded;
}

KeptGame usersKeptGame() {
  return KeptGame(keptGameDirectory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
}

}  // namespace karomatik
