// Entry point: checks the command line, takes over the terminal and runs the game on it.
#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>

#include "frontends/run.h"
#include "frontends/terminal/real_console.h"

namespace {

constexpr std::string_view kUsage =
    "Aufruf: karomatik [--help | --version]\n"
    "Karomatik, das Quadratspiel für zwei Spieler an einer Tastatur.\n"
    "Das Spiel selbst nimmt keine Argumente; es braucht ein Terminal von mindestens\n"
    "80x25 Zeichen.\n"
    "  --help     diese Hilfe zeigen\n"
    "  --version  die Version zeigen\n";

// Answers --help and --version; nothing when the game should start, else the exit code.
std::optional<int> answerCommandLine(int argc, char** argv) {
  if (argc == 1) return std::nullopt;
  const std::string_view option = argv[1];
  if (argc == 2 && option == "--help") {
    std::fputs(kUsage.data(), stdout);
    return 0;
  }
  if (argc == 2 && option == "--version") {
    std::puts("karomatik " KAROMATIK_VERSION);
    return 0;
  }
  std::fprintf(stderr, "karomatik: unbekanntes Argument \"%s\"\n", argv[argc == 2 ? 1 : 2]);
  std::fputs(kUsage.data(), stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto exitCode = answerCommandLine(argc, argv)) return *exitCode;
  int endingSignal = 0;
  try {
    karomatik::RealConsole console;
    try {
      karomatik::runKaromatik(console);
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
