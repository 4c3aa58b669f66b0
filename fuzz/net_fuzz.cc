// Fuzz target: any bytes a peer could send, cut into frames as the socket's reader does, then
// read by every decoder of both directions: the host's (guest proof, keys) and the guest's
// (hello, answer, screen updates, tones), and through a sealed stream. Each decoder either
// refuses the bytes or gives something within its limits; a screen update that applies keeps
// every cell in the screen's colours.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontends/net/frames.h"
#include "frontends/net/game_messages.h"
#include "frontends/net/handshake.h"
#include "frontends/net/secure_stream.h"

namespace karomatik::net {
namespace {

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "network decoders: %s\n", what);
  std::abort();
}

void readAsHost(std::string_view frame) {
  if (const std::optional<GuestProof> proof = decodeGuestProof(frame)) {
    if (encodeGuestProof(*proof) != frame) finding("a guest proof that does not encode back");
  }
  if (const std::optional<std::string> key = keyOf(frame)) {
    if (!isGameKey(*key)) finding("a key the game does not know");
  }
}

void readAsGuest(std::string_view frame, TextScreen& screen) {
  if (const std::optional<Hello> hello = decodeHello(frame)) {
    if (encodeHello(*hello) != frame) finding("a hello that does not encode back");
  }
  if (const std::optional<HostAnswer> answer = decodeHostAnswer(frame)) {
    if (encodeHostAnswer(*answer) != frame) finding("an answer that does not encode back");
  }
  if (applyScreenUpdate(frame, screen)) {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int col = 1; col <= kScreenCols; ++col) {
        const Cell& cell = screen.cell(row, col);
        if (cell.fg > 15 || cell.bg > 7) finding("a cell out of the screen's colours");
      }
    }
    if (screen.border() > 15) finding("a border out of the palette");
  }
  if (const std::optional<Tone> tone = toneOf(frame)) {
    if (tone->hz < 37 || tone->ticks < 0) finding("a tone the speaker cannot play");
  }
}

}  // namespace
}  // namespace karomatik::net

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace karomatik::net;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte sets how the socket cuts the rest into reads.
  const std::size_t piece = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]);
  const std::string_view stream = bytes.empty() ? bytes : bytes.substr(1);

  static const SecretKey key;
  static const StreamHeader header{};
  Opener opener(key, header);
  karomatik::TextScreen screen;
  FrameReader frames;
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    frames.add(stream.substr(at, piece));
    while (const std::optional<std::string> frame = frames.next()) {
      if (frame->empty() || frame->size() > kMaxFrameBytes) finding("a frame beyond its limits");
      readAsHost(*frame);
      readAsGuest(*frame, screen);
      if (opener.open(*frame)) finding("a forged frame that opened");
    }
  }
  (void)frames.broken();
  return 0;
}
