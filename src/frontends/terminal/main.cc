// Entry point: checks the command line, takes over the terminal and runs the game on it.
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/run.h"
#include "frontends/terminal/german_ascii.h"
#include "frontends/terminal/real_console.h"

namespace {

constexpr std::string_view kUsage =
    "Aufruf: karomatik [--patterns]\n"
    "        karomatik -h | --help | --version\n"
    "Karomatik, das Quadratspiel für zwei Spieler an einer Tastatur; es braucht ein\n"
    "Terminal von mindestens 80x25 Zeichen.\n"
    "\n"
    "  --patterns    die Felder von Spieler 2 schattiert statt voll zeichnen, damit\n"
    "                sich die Spieler nicht nur in Rot und Grün unterscheiden\n"
    "  -h, --help    diese Hilfe zeigen\n"
    "  --version     die Version zeigen\n"
    "\n"
    "Tasten im Spiel:\n"
    "  Cursortasten  den Cursor bewegen, das Ziel von 1 bis 10 Quadraten wählen\n"
    "  Enter         ein Feld besetzen; Namen, Ziel und Wahl bestätigen\n"
    "  J, N          das angebotene Extra jetzt einsetzen oder aufheben\n"
    "  Backspace     das letzte Zeichen eines Namens löschen\n"
    "  Esc           das Spiel abbrechen oder den Auswahlmodus verlassen; beim Ziel\n"
    "                zurück zu den Namen, bei den Namen das Programm beenden\n"
    "  F1            die Hilfe zum gezeigten Bild; die nächste Taste schließt sie\n"
    "  Strg+C        das Programm beenden; Strg+Z hält es an\n"
    "\n"
    "Ausführlich: man karomatik\n";

constexpr std::string_view kVersion = "karomatik " KAROMATIK_VERSION "\n";

// `text` as the locale's character set can show it: UTF-8 as it is, else German in ASCII.
std::string inLocaleCharset(std::string_view text) {
  std::setlocale(LC_ALL, "");
  const bool utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  return utf8 ? std::string(text) : karomatik::asciiGerman(text);
}

// Writes `text` to `stream` and flushes it; false when any of it could not be written.
bool writeAll(std::FILE* stream, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && written;
}

// `text` with its control characters as '?', so that an argument echoed in a message cannot
// steer the terminal.
std::string printable(std::string_view text) {
  std::string shown(text);
  for (char& ch : shown) {
    if (static_cast<unsigned char>(ch) < 0x20 || ch == '\x7f') ch = '?';
  }
  return shown;
}

// What the command line asks for: an exit code once it is answered, or the game in a style.
struct Request {
  std::optional<int> exitCode;
  karomatik::ScreenStyle style;
};

// Answers -h, --help and --version, which stand alone, and takes --patterns for the game; any
// other argument is refused with the usage on stderr. A failed write exits with 1, silently.
Request answerCommandLine(int argc, char** argv) {
  Request request;
  if (argc == 2) {
    const std::string_view option = argv[1];
    if (option == "--help" || option == "-h") {
      request.exitCode = writeAll(stdout, inLocaleCharset(kUsage)) ? 0 : 1;
      return request;
    }
    if (option == "--version") {
      request.exitCode = writeAll(stdout, kVersion) ? 0 : 1;
      return request;
    }
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--patterns") {
      request.style.patterns = true;
      continue;
    }
    // An option that stands alone is not what is wrong when more follows it.
    const bool alone = argument == "--help" || argument == "-h" || argument == "--version";
    const std::string wrong = printable(alone && i == 1 ? argv[2] : argv[i]);
    std::fprintf(stderr, "karomatik: unbekanntes Argument \"%s\"\n", wrong.c_str());
    (void)writeAll(stderr, inLocaleCharset(kUsage));
    request.exitCode = 2;
    return request;
  }
  return request;
}

}  // namespace

int main(int argc, char** argv) {
  const Request request = answerCommandLine(argc, argv);
  if (request.exitCode) return *request.exitCode;
  int endingSignal = 0;
  try {
    karomatik::RealConsole console;
    try {
      karomatik::runKaromatik(console, request.style);
    } catch (const karomatik::ProgramEnd&) {
    }
    endingSignal = console.endingSignal();
  } catch (const karomatik::TerminalUnavailable& error) {
    std::fprintf(stderr, "karomatik: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    // The console is gone by now, so the terminal is already back in order.
    std::fprintf(stderr, "karomatik: %s\n", error.what());
    return 1;
  }
  // Ended by a signal: the exit status a shell shows for it, the terminal restored.
  return endingSignal == 0 ? 0 : 128 + endingSignal;
}
