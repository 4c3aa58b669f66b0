// What the terminal game shows after a script of keys: runs the blocking front end's loop on
// the scripted console (the computer's keys come at once) and prints the screen and the
// tones as JSON, for the browser test to compare the page with.
// Usage: karomatik_screen_reference [--hints] CLOCK LEVEL2 KEY...   (keys named as the page
// names them; --hints: F2 gives a tip, as in the terminal game)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontends/run.h"
#include "frontends/web/key_names.h"
#include "support/fake_console.h"

namespace {

// `text` as a JSON string.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

void printScreen(const karomatik::testing::FakeConsole& console) {
  const karomatik::TextScreen& screen = console.screen();
  std::printf("{\"rows\": [");
  for (int row = 1; row <= karomatik::kScreenRows; ++row) {
    std::printf("%s%s", row > 1 ? ", " : "", quoted(screen.rowText(row)).c_str());
  }
  std::printf("],\n\"cells\": [");
  for (int row = 1; row <= karomatik::kScreenRows; ++row) {
    std::printf("%s[", row > 1 ? ",\n" : "");
    for (int col = 1; col <= karomatik::kScreenCols; ++col) {
      const karomatik::Cell& cell = screen.cell(row, col);
      std::printf("%s[%d, %d, %d]", col > 1 ? ", " : "", cell.fg, cell.bg, cell.blink ? 1 : 0);
    }
    std::printf("]");
  }
  std::printf("],\n\"border\": %d,\n\"tones\": [", screen.border());
  bool first = true;
  for (const karomatik::Tone& tone : console.tones()) {
    std::printf("%s[%d, %.3f]", first ? "" : ", ", tone.hz, tone.ticks);
    first = false;
  }
  std::printf("]}\n");
}

}  // namespace

int main(int argc, char** argv) {
  const bool hints = argc > 1 && std::string_view(argv[1]) == "--hints";
  if (hints) {
    --argc;
    ++argv;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: karomatik_screen_reference [--hints] CLOCK LEVEL2 KEY...\n");
    return 2;
  }
  karomatik::testing::FakeConsole console;
  console.setClock(argv[1]);
  for (int i = 3; i < argc; ++i) {
    const auto key = karomatik::keyForName(argv[i]);
    if (!key) {
      std::fprintf(stderr, "karomatik_screen_reference: unknown key \"%s\"\n", argv[i]);
      return 2;
    }
    console.pressKey(*key);
  }
  karomatik::PerPlayer<int> levels;
  levels[2] = std::atoi(argv[2]);
  try {
    karomatik::runKaromatik(console, {}, levels, nullptr, {}, hints);
  } catch (const karomatik::testing::KeyScriptExhausted&) {
  }
  printScreen(console);
  return 0;
}
