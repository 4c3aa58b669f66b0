// Entry point: checks the command line, takes over the terminal and runs the game on it.
#include <langinfo.h>

#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "ai/computer_player.h"
#include "frontends/net/net_play.h"
#include "frontends/relay_link/relay_play.h"
#include "frontends/run.h"
#include "frontends/terminal/german_ascii.h"
#include "frontends/terminal/real_console.h"
#include "frontends/terminal/record_file.h"
#include "frontends/terminal/recorded_games.h"
#include "frontends/terminal/thread_thinker.h"
#include "record/record_text.h"

namespace {

constexpr std::string_view kUsage =
    "Aufruf: karomatik [--patterns] [--computer[=STUFE] | --computer-first[=STUFE]]\n"
    "        karomatik [--patterns] --demo[=STUFE]\n"
    "        karomatik [--patterns] --host[=ADRESSE:PORT] | --host --relay URL\n"
    "        karomatik --join ADRESSE:PORT|LINK [--code-fd=FD]\n"
    "        karomatik [--patterns] --replay DATEI\n"
    "        karomatik [--patterns] [--record DATEI] --resume\n"
    "        karomatik -h | --help | --version\n"
    "Karomatik, das Quadratspiel für zwei Spieler an einer Tastatur; es braucht ein\n"
    "Terminal von mindestens 80x25 Zeichen.\n"
    "\n"
    "  --patterns    die Felder von Spieler 2 schattiert statt voll zeichnen, damit\n"
    "                sich die Spieler nicht nur in Rot und Grün unterscheiden\n"
    "  --computer[=STUFE]\n"
    "                der Computer spielt Spieler 2, in Stufe 1 (leicht) bis 4\n"
    "                (stark), ohne Angabe in Stufe 3\n"
    "  --computer-first[=STUFE]\n"
    "                ebenso, doch der Computer ist Spieler 1 und zieht zuerst\n"
    "  --demo[=STUFE]\n"
    "                der Computer spielt gegen sich selbst, Partie um Partie; Esc\n"
    "                wirkt wie im Spiel zu zweit, und Personen spielen weiter\n"
    "  --host[=ADRESSE:PORT]\n"
    "                ein Spiel für zwei Terminals eröffnen, als Spieler 1; zeigt\n"
    "                den Befehl mit dem einmaligen Code, mit dem Spieler 2\n"
    "                beitritt; ohne ADRESSE nur auf diesem Rechner (127.0.0.1\n"
    "                und ::1, Port 7412)\n"
    "  --relay URL   mit --host: das Spiel über den Relay-Server URL eröffnen\n"
    "                (etwa https://spiel.example.org/); der Befehl für Spieler 2\n"
    "                nennt dann den Link des Spiels dort\n"
    "  --join ADRESSE:PORT|LINK [--code-fd=FD]\n"
    "                dem Spiel dort als Spieler 2 beitreten; den Code, den der\n"
    "                Gastgeber zeigt, fragt es verdeckt ab, nimmt ihn aus\n"
    "                KAROMATIK_CODE oder liest ihn mit --code-fd=FD aus dem\n"
    "                offenen Dateideskriptor FD (nie von der Befehlszeile, die\n"
    "                jeder Benutzer des Rechners sieht)\n"
    "  --record DATEI\n"
    "                die Partien Antwort um Antwort in DATEI aufzeichnen; gilt mit\n"
    "                jeder Art zu spielen an diesem Terminal\n"
    "  --replay DATEI\n"
    "                die Partien aus DATEI vorspielen: Leertaste hält an und setzt\n"
    "                fort, Cursor rechts zeigt angehalten den nächsten Schritt, Esc\n"
    "                beendet\n"
    "  --resume      die Partie fortsetzen, die ein Signal, Strg+C oder eine\n"
    "                getrennte Verbindung unterbrochen hat\n"
    "  -h, --help    diese Hilfe zeigen\n"
    "  --version     die Version zeigen\n"
    "\n"
    "Tasten im Spiel:\n"
    "  Cursortasten  den Cursor bewegen, das Ziel von 1 bis 10 Quadraten wählen\n"
    "  Enter         ein Feld besetzen; Namen, Ziel und Wahl bestätigen\n"
    "  J, N          das angebotene Extra jetzt einsetzen oder aufheben\n"
    "  Backspace     das letzte Zeichen eines Namens löschen; gegen den Computer\n"
    "                beim eigenen Zug den letzten Zug und seine Antwort zurücknehmen\n"
    "  Esc           das Spiel abbrechen oder den Auswahlmodus verlassen; beim Ziel\n"
    "                zurück zu den Namen, bei den Namen das Programm beenden\n"
    "  F1            die Hilfe zum gezeigten Bild; die nächste Taste schließt sie\n"
    "  F2            beim eigenen Zug den Cursor zu dem Feld führen, das der\n"
    "                Computer in Stufe 4 wählen würde (ohne es zu besetzen)\n"
    "  Strg+C        das Programm beenden; Strg+Z hält es an\n"
    "\n"
    "Im Quellbaum baut und startet ./play.sh [OPTIONEN] das Spiel; das Programm\n"
    "liegt danach in build-release/karomatik.\n"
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

// What the command line asks for: an exit code once it is answered, or the game in a style
// with the players the computer plays.
struct Request {
  std::optional<int> exitCode;
  karomatik::ScreenStyle style;
  karomatik::PerPlayer<int> computerLevel;
  std::string computerOption;  // the option that gave the computer its seats, if one did
  // A game over the network: hosted (at an address or on loopback) or joined.
  bool host = false;
  std::optional<karomatik::net::Endpoint> endpoint;
  bool join = false;
  std::optional<int> codeFd;
  // Through a relay: the host's relay (with --relay), the guest's link (--join LINK).
  std::optional<karomatik::relay::RelayLink> relay;
  // The game record: written as the games go, played back, or the kept game continued.
  std::optional<std::string> recordPath;
  std::optional<std::string> replayPath;
  bool resume = false;
};

// The level that `argument` asks of the computer when it is `option` or `option=LEVEL`:
// nothing when it is another argument, 0 when the level is not one of 1 to 4.
std::optional<int> computerOption(std::string_view argument, std::string_view option) {
  if (!argument.starts_with(option)) return std::nullopt;
  const std::string_view rest = argument.substr(option.size());
  if (rest.empty()) return karomatik::kDefaultComputerLevel;
  if (rest.front() != '=') return std::nullopt;
  const std::string_view level = rest.substr(1);
  if (level.size() != 1 || level.front() < '0' + karomatik::kLowestComputerLevel ||
      level.front() > '0' + karomatik::kHighestComputerLevel) {
    return 0;
  }
  return level.front() - '0';
}

// Refuses the command line with `message` on stderr and a hint to the usage, exit 2: one line
// each, so that the message stays on a full terminal.
void refuse(Request& request, const std::string& message) {
  std::fprintf(stderr, "karomatik: %s\n", message.c_str());
  (void)writeAll(stderr, "Hilfe zum Aufruf: karomatik --help\n");
  request.exitCode = 2;
}

// Takes the options that put the computer at a seat into `request`; false for anything else.
// A bad level, or a second of these options, is refused, exit 2.
bool takeComputerOption(std::string_view argument, Request& request) {
  struct Seats {
    std::string_view option;
    bool first;
    bool second;
  };
  for (const Seats seats : {Seats{"--computer-first", true, false},
                            Seats{"--computer", false, true}, Seats{"--demo", true, true}}) {
    const std::optional<int> level = computerOption(argument, seats.option);
    if (!level) continue;
    if (*level == 0) {
      refuse(request, "ungültige Stufe in \"" + printable(argument) + "\", erlaubt sind 1 bis 4");
      return true;
    }
    if (!request.computerOption.empty()) {
      refuse(request, request.computerOption == seats.option
                          ? std::string(seats.option) + " ist doppelt angegeben"
                          : request.computerOption + " und " + std::string(seats.option) +
                                " schließen sich aus");
      return true;
    }
    request.computerOption = seats.option;
    if (seats.first) request.computerLevel[1] = *level;
    if (seats.second) request.computerLevel[2] = *level;
    return true;
  }
  return false;
}

// Takes --host[=ADDRESS:PORT], --join ADDRESS:PORT and --code-fd=FD into `request`, the
// address --join uses too (`i` moves past it); false for any other argument. A code after the
// address is refused (every user of the machine can read a command line) and blanked.
bool takeNetworkOption(int argc, char** argv, int& i, Request& request) {
  const std::string_view argument = argv[i];
  if (argument == "--host" || argument.starts_with("--host=")) {
    request.host = true;
    if (argument.size() > 6) {
      request.endpoint = karomatik::net::parseEndpoint(argument.substr(7), 0);
      if (!request.endpoint) {
        refuse(request, "ungültige Adresse in \"" + printable(argument) +
                            "\", erwartet ist ADRESSE:PORT, etwa 192.168.1.5:7412");
      }
    }
    return true;
  }
  if (argument == "--relay" || argument.starts_with("--relay=")) {
    const bool joined = argument.size() > 7;
    if (!joined && i + 1 >= argc) {
      refuse(request, "--relay braucht URL");
      return true;
    }
    const std::string_view url = joined ? argument.substr(8) : std::string_view(argv[++i]);
    request.relay = karomatik::relay::relayOf(url, {});
    if (!request.relay) {
      refuse(request, "ungültige URL \"" + printable(url) +
                          "\", erwartet ist http(s)://NAME[:PORT]/, etwa "
                          "https://spiel.example.org/");
    }
    return true;
  }
  if (argument.starts_with("--code-fd=")) {
    const std::string_view number = argument.substr(10);
    int fd = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), fd);
    if (error != std::errc{} || end != number.data() + number.size() || fd < 0) {
      refuse(request, "ungültige Nummer in \"" + printable(argument) + "\"");
    }
    request.codeFd = fd;
    return true;
  }
  if (argument != "--join") return false;
  request.join = true;
  if (i + 1 >= argc) {
    refuse(request, "--join braucht ADRESSE:PORT");
    return true;
  }
  const std::string_view target = argv[++i];
  if (target.starts_with("http://") || target.starts_with("https://")) {
    request.relay = karomatik::relay::relayLinkOf(target);
    if (request.relay && !request.relay->code.empty()) {
      // A link with its code is for the page; the code is blanked and asked for.
      std::memset(argv[i] + target.size() - request.relay->code.size(), '*',
                  request.relay->code.size());
      std::fputs(
          "karomatik: der Code gehört nicht auf die Befehlszeile, die jeder Benutzer des Rechners "
          "sieht; der Link ohne ihn genügt, karomatik fragt danach\n",
          stderr);
      request.exitCode = 2;
    } else if (!request.relay) {
      refuse(request, "ungültiger Link \"" + printable(target) +
                          "\", erwartet ist der Link, den der Gastgeber zeigt");
    }
  } else {
    request.endpoint = karomatik::net::parseEndpoint(target);
  }
  if (!request.endpoint && !request.relay && !request.exitCode) {
    refuse(request, "ungültige Adresse \"" + printable(argv[i]) +
                        "\", erwartet ist ADRESSE:PORT, etwa 127.0.0.1:7412");
    return true;
  }
  if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
    std::memset(argv[i + 1], '*', std::strlen(argv[i + 1]));
    std::fputs(
        "karomatik: der Code gehört nicht auf die Befehlszeile, die jeder Benutzer des Rechners "
        "sieht; ohne ihn fragt karomatik danach, oder er steht in KAROMATIK_CODE\n",
        stderr);
    request.exitCode = 2;
  }
  return true;
}

// Takes --record FILE, --replay FILE (also written --record=FILE, --replay=FILE) and --resume
// into `request`, FILE too (`i` moves past it); false for any other argument.
bool takeRecordOption(int argc, char** argv, int& i, Request& request) {
  const std::string_view argument = argv[i];
  if (argument == "--resume") {
    if (request.resume) refuse(request, "--resume ist doppelt angegeben");
    request.resume = true;
    return true;
  }
  for (auto [option, path] : {std::pair{std::string_view("--record"), &request.recordPath},
                              std::pair{std::string_view("--replay"), &request.replayPath}}) {
    const bool joined = argument.starts_with(option) && argument.size() > option.size() + 1 &&
                        argument[option.size()] == '=';
    if (!joined && argument != option) continue;
    if (*path) {
      refuse(request, std::string(option) + " ist doppelt angegeben");
    } else if (joined) {
      *path = std::string(argument.substr(option.size() + 1));
    } else if (i + 1 >= argc) {
      refuse(request, std::string(option) + " braucht eine DATEI");
    } else {
      *path = argv[++i];
    }
    return true;
  }
  return false;
}

// Answers -h, --help and --version, which stand alone, and takes --patterns and the computer's
// options for the game; any other argument is refused with the usage on stderr. A failed write
// exits with 1, silently.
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
    if (takeComputerOption(argument, request) || takeNetworkOption(argc, argv, i, request) ||
        takeRecordOption(argc, argv, i, request)) {
      if (request.exitCode) return request;
      continue;
    }
    // An option that stands alone is not what is wrong when more follows it.
    const bool alone = argument == "--help" || argument == "-h" || argument == "--version";
    refuse(request,
           "unbekanntes Argument \"" + printable(alone && i == 1 ? argv[2] : argv[i]) + "\"");
    return request;
  }
  const bool computer = request.computerLevel[1] != 0 || request.computerLevel[2] != 0;
  if (request.host && request.join) {
    refuse(request, "--host und --join schließen sich aus");
  } else if ((request.host || request.join) && computer) {
    refuse(request, "im Spiel über das Netz spielt kein Computer mit");
  } else if (request.relay && !request.host && !request.join) {
    refuse(request, "--relay gilt nur mit --host");
  } else if (request.host && request.relay && request.endpoint) {
    refuse(request, "--host=ADRESSE:PORT und --relay schließen sich aus");
  } else if (request.codeFd && !request.join) {
    refuse(request, "--code-fd gilt nur mit --join");
  } else if (request.join && request.style.patterns) {
    refuse(request, "--patterns gilt beim Gastgeber: Spieler 2 sieht dessen Bild");
  } else if (request.replayPath &&
             (computer || request.host || request.join || request.recordPath || request.resume)) {
    refuse(request, "--replay spielt nur vor, neben ihm gilt nur --patterns");
  } else if (request.resume && (computer || request.host || request.join)) {
    refuse(request, "--resume setzt die Partie mit ihren eigenen Spielern fort");
  } else if (request.recordPath && (request.host || request.join)) {
    refuse(request, "ein Spiel über das Netz wird nicht aufgezeichnet");
  }
  return request;
}

// Keeps the game under way when the program was ended during it (not in a demo, where nobody
// plays): the line saying so, or why it could not be kept, goes out after the terminal is back.
void keepInterruptedGame(const karomatik::GameRecorder& recorder, const karomatik::KeptGame& kept) {
  const karomatik::GameRecord& game = *recorder.game();
  if (game.computerLevel[1] != 0 && game.computerLevel[2] != 0) return;
  try {
    kept.keep(karomatik::recordText(game));
    (void)writeAll(stdout, inLocaleCharset(std::string(karomatik::kResumeHint) + "\n"));
  } catch (const karomatik::KeptGameUnavailable& error) {
    (void)writeAll(stderr, inLocaleCharset("karomatik: Die Partie ließ sich nicht aufheben. " +
                                           printable(error.what()) + "\n"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Request request = answerCommandLine(argc, argv);
  if (request.exitCode) return *request.exitCode;
  if (request.host && request.relay) {
    return karomatik::relay::hostRelayGame(*request.relay, request.style);
  }
  if (request.host) return karomatik::net::hostNetworkGame(request.endpoint, request.style);
  if (request.join && request.relay) {
    return karomatik::relay::joinRelayGame(*request.relay, request.codeFd);
  }
  if (request.join) {
    return karomatik::net::joinNetworkGame(*request.endpoint, request.codeFd);
  }
  karomatik::SessionRecording recording;
  const karomatik::KeptGame kept = karomatik::usersKeptGame();
  if (request.replayPath || request.resume) {
    karomatik::LoadedRecord loaded = request.replayPath
                                         ? karomatik::loadRecordFile(*request.replayPath)
                                         : karomatik::loadKeptGame(kept);
    if (loaded.refusal) {
      (void)writeAll(stderr, inLocaleCharset(*loaded.refusal + "\n"));
      return 2;
    }
    if (request.replayPath) {
      recording.replay = std::move(loaded.games);
    } else {
      recording.resume = std::move(loaded.games.front());
    }
  }
  std::optional<karomatik::RecordFile> recordFile;
  if (request.recordPath) {
    try {
      recordFile.emplace(*request.recordPath);
    } catch (const std::system_error& error) {
      (void)writeAll(
          stderr, inLocaleCharset("karomatik: " + printable(*request.recordPath) +
                                  " lässt sich nicht anlegen: " + error.code().message() + "\n"));
      return 1;
    }
  }
  karomatik::GameRecorder recorder(recordFile ? &*recordFile : nullptr);
  if (!request.replayPath) recording.recorder = &recorder;
  int endingSignal = 0;
  int status = 0;
  bool interrupted = false;
  try {
    karomatik::RealConsole console({.patterns = request.style.patterns});
    karomatik::ThreadThinker thinker;
    try {
      // Every seat plays at this terminal: F2 gives a tip.
      karomatik::runKaromatik(console, request.style, request.computerLevel, &thinker, recording,
                              true);
    } catch (const karomatik::ProgramEnd&) {
      interrupted = true;
    }
    endingSignal = console.endingSignal();
  } catch (const karomatik::TerminalUnavailable& error) {
    std::fprintf(stderr, "karomatik: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    // The console is gone by now, so the terminal is already back in order.
    std::fprintf(stderr, "karomatik: %s\n", error.what());
    interrupted = true;
    status = 1;
  }
  if (recordFile && recordFile->failed()) {
    (void)writeAll(
        stderr, inLocaleCharset("karomatik: Die Aufzeichnung in " + printable(recordFile->path()) +
                                " ist unvollständig, ein Schreiben schlug fehl.\n"));
  }
  if (interrupted && recorder.underWay()) {
    keepInterruptedGame(recorder, kept);
  } else if (request.resume) {
    // The continued game was finished or left: nothing of it is kept.
    try {
      kept.forget();
    } catch (const karomatik::KeptGameUnavailable&) {
    }
  }
  if (status != 0) return status;
  // Ended by a signal: the exit status a shell shows for it, the terminal restored.
  return endingSignal == 0 ? 0 : 128 + endingSignal;
}
