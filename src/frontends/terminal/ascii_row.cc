#include "frontends/terminal/ascii_row.h"

#include <cstdint>
#include <string_view>

#include "console/cp437.h"
#include "frontends/terminal/german_ascii.h"

namespace karomatik {
namespace {

// The two ASCII letters of code page 437 code `code`, or nothing when it needs one cell.
std::string_view expansionOf(std::uint8_t code) {
  if (code < 128) return {};
  const std::string_view ascii = asciiGermanCodePoint(cp437ToUnicode(code));
  return ascii.size() == 2 ? ascii : std::string_view{};
}

// Cells whose runs may give up room: blanks, shades, blocks, single and double lines.
bool isFiller(std::uint8_t code) {
  return code == ' ' || code == 0 || code == 255 || (code >= 176 && code <= 178) || code == 196 ||
         code == 205 || (code >= 219 && code <= 223);
}

}  // namespace

bool needsAsciiExpansion(const Cell* row) {
  for (int col = 0; col < kScreenCols; ++col) {
    if (!expansionOf(row[col].code).empty()) return true;
  }
  return false;
}

AsciiRow asciiRow(const Cell* row) {
  AsciiRow out;
  int written = 0;
  int owed = 0;  // cells the text has moved right so far
  auto put = [&out, &written](const Cell& cell) {
    if (written < kScreenCols) {
      out.cells[static_cast<std::size_t>(written)] = cell;
    } else {
      ++out.cutOff;
    }
    ++written;
  };
  for (int col = 0; col < kScreenCols; ++col) {
    const Cell& cell = row[col];
    if (const std::string_view letters = expansionOf(cell.code); !letters.empty()) {
      for (const char letter : letters) {
        Cell ascii = cell;
        ascii.code = static_cast<std::uint8_t>(letter);
        put(ascii);
      }
      ++owed;
      continue;
    }
    const bool last = col + 1 == kScreenCols;
    if (owed > 0 && isFiller(cell.code) && (last || row[col + 1] == cell)) {
      --owed;
      continue;
    }
    put(cell);
  }
  return out;
}

}  // namespace karomatik
