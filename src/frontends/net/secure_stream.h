// One direction of a game's connection after the handshake: every message sealed (encrypted
// and authenticated, in order) with libsodium's secret stream. A message that does not open
// (forged, replayed, reordered, cut) ends the stream.
#pragma once

#include <sodium.h>

#include <optional>
#include <string>
#include <string_view>

#include "frontends/net/frames.h"
#include "frontends/net/secret.h"

namespace karomatik::net {

// The longest message that still fits a frame once sealed.
inline constexpr std::size_t kMaxMessageBytes =
    kMaxFrameBytes - crypto_secretstream_xchacha20poly1305_ABYTES;

class Sealer {
 public:
  // Starts a stream under `key` with a fresh random header.
  explicit Sealer(const SecretKey& key);
  ~Sealer();
  Sealer(const Sealer&) = delete;
  Sealer& operator=(const Sealer&) = delete;

  // What the other side needs to open the stream.
  [[nodiscard]] const StreamHeader& header() const { return header_; }
  // `message` sealed. Requires: 1 to kMaxMessageBytes bytes.
  [[nodiscard]] std::string seal(std::string_view message);

 private:
  crypto_secretstream_xchacha20poly1305_state state_{};
  StreamHeader header_{};
};

class Opener {
 public:
  // Opens the stream that `header` starts under `key`; broken() when the header is bad.
  Opener(const SecretKey& key, const StreamHeader& header);
  ~Opener();
  Opener(const Opener&) = delete;
  Opener& operator=(const Opener&) = delete;

  // The message `sealed` holds, or nothing (and the stream is broken from then on) when it
  // does not open as the next message of the stream.
  [[nodiscard]] std::optional<std::string> open(std::string_view sealed);
  [[nodiscard]] bool broken() const { return broken_; }

 private:
  crypto_secretstream_xchacha20poly1305_state state_{};
  bool broken_ = false;
};

}  // namespace karomatik::net
