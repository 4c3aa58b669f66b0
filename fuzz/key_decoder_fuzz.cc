// Fuzz target: any bytes a terminal could send (broken escape sequences, invalid UTF-8,
// control bytes), decoded one key at a time and through the key queue in pieces, must give
// keys in the console's form and always move on.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal/key_decoder.h"
#include "frontends/terminal/key_input.h"

namespace karomatik {
namespace {

[[noreturn]] void finding(const char* what, std::string_view bytes) {
  std::fprintf(stderr, "key decoder: %s; bytes:", what);
  for (const char byte : bytes) std::fprintf(stderr, " %02x", static_cast<unsigned char>(byte));
  std::fprintf(stderr, "\n");
  std::abort();
}

// One character (never code 0, which would read as half an extended key), or code 0 and a
// scan code.
bool wellFormed(std::string_view key) {
  if (key.size() == 1) return key[0] != '\0';
  return key.size() == 2 && key[0] == '\0' && key[1] != '\0';
}

// Decodes all of `bytes` as a terminal would when nothing more comes after them.
std::vector<std::string> decodeAll(std::string_view bytes) {
  std::vector<std::string> keys;
  std::size_t used = 0;
  while (used < bytes.size()) {
    const std::string_view rest = bytes.substr(used);
    DecodedKey got = decodeKey(rest);
    if (got.status == DecodeStatus::kPartial) {
      if (got.length != 0 || !got.key.empty()) finding("a partial key with a length", rest);
      got = decodeStalledKey(rest);
      if (got.status == DecodeStatus::kPartial) finding("a stalled key still partial", rest);
    }
    if (got.length == 0 || got.length > rest.size()) finding("no progress, or past the end", rest);
    if (got.status == DecodeStatus::kComplete) {
      if (!wellFormed(got.key)) finding("a key not in the console's form", rest);
      const auto first = static_cast<unsigned char>(rest[0]);
      // Printable ASCII is its own key; a character above 127 only comes from UTF-8.
      if (first >= 0x20 && first < 0x7F && got.key != rest.substr(0, 1)) {
        finding("a printable byte became another key", rest);
      }
      if (got.key.size() == 1 && static_cast<unsigned char>(got.key[0]) >= 0x80 && first < 0x80) {
        finding("a character above 127 from ASCII", rest);
      }
      keys.push_back(got.key);
    } else if (!got.key.empty()) {
      finding("a dropped sequence with a key", rest);
    }
    used += got.length;
  }
  return keys;
}

// Every key the queue hands out, until it has none.
void drain(KeyInput& input, std::vector<std::string>& keys) {
  while (std::optional<std::string> key = input.takeKey()) keys.push_back(std::move(*key));
}

}  // namespace
}  // namespace karomatik

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace karomatik;
  using namespace std::chrono_literals;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> whole = decodeAll(bytes);

  // The same bytes arriving in pieces of 1 to 7 (each piece's first byte tells its length),
  // without a pause long enough to settle: the keys must be the same, however a sequence is
  // split between two reads.
  KeyInput pieces;
  KeyInput paused;
  std::vector<std::string> fromPieces;
  std::vector<std::string> fromPaused;
  KeyInput::Clock::time_point now{};
  std::size_t fed = 0;
  while (fed < size) {
    const std::size_t length = std::min<std::size_t>(size - fed, 1 + data[fed] % 7);
    const std::string_view piece = bytes.substr(fed, length);
    now += 1ms;
    pieces.addBytes(piece, now);
    // The second queue also sees a pause after some pieces, as when a key is typed slowly.
    paused.addBytes(piece, now);
    if (data[fed] & 0x80) paused.settle(now + KeyInput::kEscapeTime);
    drain(pieces, fromPieces);
    drain(paused, fromPaused);
    fed += length;
  }
  now += KeyInput::kEscapeTime;
  pieces.settle(now);
  paused.settle(now + KeyInput::kEscapeTime);
  drain(pieces, fromPieces);
  drain(paused, fromPaused);
  if (pieces.timeToSettle(now) || paused.timeToSettle(now + KeyInput::kEscapeTime)) {
    finding("bytes left waiting after the escape time", bytes);
  }
  if (fromPieces != whole) finding("pieces decode unlike the whole", bytes);
  for (const std::string& key : fromPaused) {
    if (!wellFormed(key)) finding("a queued key not in the console's form", bytes);
  }
  return 0;
}
