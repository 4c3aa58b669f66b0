/*
 * Turns screen changes, tones and keys into compact byte messages and back, the first byte naming
 * the kind. On the host's side screenUpdate compares two screens and sends only runs of changed
 * cells; the guest passes what arrives to takeHostMessage, which checks it, applies screen updates
 * and tells the caller what to sound or do. Numbers go high byte first. Writers and readers share
 * the constants below, so a change of layout has to be made on both sides.
 */
#include "frontends/net/game_messages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "console/keys.h"

namespace karomatik::net {
namespace {

// Cells are numbered from 0, row by row; the 2000 cells of an 80x25 screen fit the two bytes of a
// run's start and count.
constexpr std::size_t kCells = kScreenRows * kScreenCols;
constexpr std::size_t kRunHeader = 4;  // start and count, two bytes each
constexpr std::size_t kCellBytes = 3;  // code, foreground, background with the blink bit
// The background takes the three bits below, so a blinking cell on background 4 is sent as 12.
constexpr std::uint8_t kBlinkBit = 0x08;
// Two runs with fewer unchanged cells between them than a run header costs become one.
constexpr std::size_t kLongestGap = 1;

// A key message: its kind, the key's length and the key, padded to one size for every key, so
// that a sealed frame's length does not tell which key was pressed.
constexpr std::size_t kLongestKey = 2;
constexpr std::size_t kKeyMessageBytes = 2 + kLongestKey;

constexpr int kLowestTone = 37;
constexpr int kHighestTone = 32767;
// In thousandths of a tick, at 18.2 ticks a second.
constexpr std::uint32_t kMostMilliTicks = 60 * 18200;  // a minute

void putTwo(std::string& out, std::size_t value) {
  out.push_back(static_cast<char>((value >> 8U) & 0xFFU));
  out.push_back(static_cast<char>(value & 0xFFU));
}

// Requires at + 1 to lie within the bytes. The casts keep a byte above 127 from being widened as a
// negative number.
std::size_t twoAt(std::string_view bytes, std::size_t at) {
  return (std::size_t{static_cast<unsigned char>(bytes[at])} << 8U) |
         static_cast<unsigned char>(bytes[at + 1]);
}

// The screen counts rows and columns from 1: index 80 is row 2, column 1.
const Cell& cellAt(const TextScreen& screen, std::size_t index) {
  return screen.cell(static_cast<int>(index / kScreenCols) + 1,
                     static_cast<int>(index % kScreenCols) + 1);
}

// Writes the cells from start up to but not including end.
void putRun(std::string& out, const TextScreen& screen, std::size_t start, std::size_t end) {
  putTwo(out, start);
  putTwo(out, end - start);
  for (std::size_t i = start; i < end; ++i) {
    const Cell& cell = cellAt(screen, i);
    out.push_back(static_cast<char>(cell.code));
    out.push_back(static_cast<char>(cell.fg));
    out.push_back(static_cast<char>(cell.bg | (cell.blink ? kBlinkBit : 0)));
  }
}

// A cell that has been decoded but not yet put on the screen.
struct PlacedCell {
  std::size_t index;
  Cell cell;
};

constexpr std::array<std::string_view, 8> kSpecialKeys = {
    keys::kBackspace, keys::kEnter, keys::kEsc,  keys::kUp,
    keys::kLeft,      keys::kRight, keys::kDown, keys::kF1,
};

}  // namespace

std::optional<MessageKind> kindOf(std::string_view message) {
  if (message.empty()) return std::nullopt;
  switch (const auto kind = static_cast<MessageKind>(message.front())) {
    case MessageKind::screen:
    case MessageKind::tone:
    case MessageKind::beep:
    case MessageKind::key:
    case MessageKind::heartbeat:
    case MessageKind::bye:
      return kind;
  }
  return std::nullopt;
}

std::string screenUpdate(const TextScreen* shown, const TextScreen& now) {
  std::string out(1, static_cast<char>(MessageKind::screen));
  out.push_back(static_cast<char>(now.border()));
  // The border travels in every update, but a change of the border alone must also cause one. With
  // no screen shown before, this is true, so a first update is not empty.
  const bool borderChanged = shown == nullptr || shown->border() != now.border();
  std::size_t i = 0;
  bool anyRun = false;
  while (i < kCells) {
    if (shown != nullptr && cellAt(*shown, i) == cellAt(now, i)) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::size_t end = i + 1;
    std::size_t gap = 0;
    // Looks ahead across at most one unchanged cell, while end moves only past changed ones, so no
    // unchanged cell trails a run. Changes at 10 and 12 make one run of 4 + 9 = 13 bytes instead
    // of two with 14; changes at 10 and 13 stay two runs, as one would take 16.
    for (std::size_t j = end; j < kCells && gap <= kLongestGap; ++j) {
      if (shown == nullptr || !(cellAt(*shown, j) == cellAt(now, j))) {
        end = j + 1;
        gap = 0;
      } else {
        ++gap;
      }
    }
    putRun(out, now, start, end);
    anyRun = true;
    i = end;
  }
  if (!anyRun && !borderChanged) return {};
  return out;
}

bool applyScreenUpdate(std::string_view message, TextScreen& screen) {
  if (message.size() < 2 || kindOf(message) != MessageKind::screen) return false;
  const auto border = static_cast<unsigned char>(message[1]);
  if (border > 15) return false;
  // Cells are gathered here and drawn only after the whole message has passed, so a fault in the
  // last run leaves the screen untouched.
  std::vector<PlacedCell> cells;
  std::size_t at = 2;
  while (at < message.size()) {
    if (message.size() - at < kRunHeader) return false;
    const std::size_t start = twoAt(message, at);
    const std::size_t count = twoAt(message, at + 2);
    at += kRunHeader;
    // Checking start first keeps the subtraction from wrapping: start 1999 allows a count of 1
    // only. The bytes left must hold the whole run before the loop below reads them.
    if (count == 0 || start >= kCells || count > kCells - start ||
        (message.size() - at) / kCellBytes < count) {
      return false;
    }
    for (std::size_t i = 0; i < count; ++i, at += kCellBytes) {
      const auto fg = static_cast<std::uint8_t>(message[at + 1]);
      const auto back = static_cast<std::uint8_t>(message[at + 2]);
      // Bits above the blink bit have no meaning in a cell, so the byte may be at most 15.
      if (fg > 15 || back > (7 | kBlinkBit)) return false;
      cells.push_back(
          {start + i, Cell{static_cast<std::uint8_t>(message[at]), fg,
                           static_cast<std::uint8_t>(back & 7U), (back & kBlinkBit) != 0}});
    }
  }
  screen.setColor(std::nullopt, std::nullopt, border);
  for (const PlacedCell& placed : cells) {
    screen.putCell(static_cast<int>(placed.index / kScreenCols) + 1,
                   static_cast<int>(placed.index % kScreenCols) + 1, placed.cell);
  }
  return true;
}

// Seven bytes: the kind, two for the frequency and four for the length in thousandths of a tick,
// so 2.5 ticks travel as 2500, the bytes 00 00 09 C4.
std::string toneMessage(const Tone& tone) {
  std::string out(1, static_cast<char>(MessageKind::tone));
  putTwo(out, static_cast<std::size_t>(tone.hz));
  // Rounded by hand, as the screen's numbers are, without libm; a tone is never negative.
  const auto milliTicks =
      static_cast<std::uint32_t>(tone.ticks * 1000 + 0.5);  // NOLINT(bugprone-incorrect-roundings)
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<char>((milliTicks >> shift) & 0xFFU));
  }
  return out;
}

std::optional<Tone> toneOf(std::string_view message) {
  if (message.size() != 7 || kindOf(message) != MessageKind::tone) return std::nullopt;
  const auto hz = static_cast<int>(twoAt(message, 1));
  std::uint32_t milliTicks = 0;
  for (std::size_t i = 3; i < 7; ++i) {
    milliTicks = (milliTicks << 8U) | static_cast<unsigned char>(message[i]);
  }
  // A length above a minute makes the message malformed and is refused, while one merely above the
  // game's longest tone is shortened below.
  if (hz < kLowestTone || hz > kHighestTone || milliTicks > kMostMilliTicks) return std::nullopt;
  // No tone from the network lasts longer than the game's own longest.
  return Tone{hz, std::min(milliTicks / 1000.0, kLongestToneTicks)};
}

bool isGameKey(std::string_view key) {
  if (key.size() == 1 && key.front() >= ' ' && key.front() <= '~') return true;
  // Emscripten's C++ library (the page's online part) has no std::ranges algorithms.
  return std::find(kSpecialKeys.begin(), kSpecialKeys.end(), key) != kSpecialKeys.end();
}

std::string keyMessage(std::string_view key) {
  std::string out(1, static_cast<char>(MessageKind::key));
  out.push_back(static_cast<char>(key.size()));
  out += key;
  // The key "a" becomes the kind, 1, "a" and a zero. A key longer than two bytes would be cut
  // here, which the precondition rules out.
  out.resize(kKeyMessageBytes, '\0');
  return out;
}

std::optional<std::string> keyOf(std::string_view message) {
  if (message.size() != kKeyMessageBytes || kindOf(message) != MessageKind::key) {
    return std::nullopt;
  }
  const auto length = static_cast<std::size_t>(static_cast<unsigned char>(message[1]));
  // This bound also keeps both substr calls inside the four bytes; after a key of two the padding
  // is empty.
  if (length == 0 || length > kLongestKey) return std::nullopt;
  const std::string_view key = message.substr(2, length);
  const std::string_view padding = message.substr(2 + length);
  // Padding other than zeros is refused, so each key has exactly one accepted message.
  if (!isGameKey(key) || padding.find_first_not_of('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  return std::string(key);
}

std::string bareMessage(MessageKind kind) {
  std::string message(1, static_cast<char>(kind));
  return message;
}

HostMessage takeHostMessage(std::string_view message, TextScreen& screen) {
  using Effect = HostMessage::Effect;
  const std::optional<MessageKind> kind = kindOf(message);
  // An empty result means refused, the default effect.
  if (!kind) return {};
  switch (*kind) {
    case MessageKind::screen:
      return {applyScreenUpdate(message, screen) ? Effect::shown : Effect::refused, {}};
    case MessageKind::tone: {
      const std::optional<Tone> tone = toneOf(message);
      if (!tone) return {};
      return {Effect::tone, *tone};
    }
    case MessageKind::beep:
      // The tone is filled in, so a beep can be played the same way as a tone; beepSounds decides
      // whether it should be.
      return {Effect::beep, kBeepTone};
    case MessageKind::bye:
      return {Effect::bye, {}};
    case MessageKind::heartbeat:
      return {Effect::none, {}};
    // Keys travel only from guest to host, so one coming from the host is refused.
    case MessageKind::key:
      break;
  }
  return {};
}

bool beepSounds(std::optional<std::chrono::duration<double, std::milli>>& lastBeep,
                std::chrono::duration<double, std::milli> now) {
  // A silenced beep does not move lastBeep. If a beep lasted 100 ms, those at 0, 60 and 120 ms
  // would sound at 0 and 120; storing 60 would silence the third too, and a steady stream would go
  // quiet after its first.
  if (lastBeep && now - *lastBeep < kBeepTone.duration()) return false;
  lastBeep = now;
  return true;
}

}  // namespace karomatik::net
