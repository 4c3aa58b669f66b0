/*
 * Seals and opens messages with libsodium's secretstream, whose state moves on with each message.
 * The two ends must therefore handle the same messages in the same order. The Sealer's constructor
 * makes the header that an Opener with the same key needs first. A failed open() leaves the Opener
 * broken for good.
 */
#include "frontends/net/secure_stream.h"

#include <cassert>

namespace karomatik::net {
namespace {

const unsigned char* bytesIn(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

Sealer::Sealer(const SecretKey& key) {
  startCrypto();
  static_assert(kStreamHeaderBytes == crypto_secretstream_xchacha20poly1305_HEADERBYTES);
  static_assert(kKeyBytes == crypto_secretstream_xchacha20poly1305_KEYBYTES);
  crypto_secretstream_xchacha20poly1305_init_push(&state_, header_.data(), key.data());
}

Sealer::~Sealer() {
  sodium_memzero(&state_, sizeof state_);
}

std::string Sealer::seal(std::string_view message) {
  assert(!message.empty() && message.size() <= kMaxMessageBytes);
  // Sealing adds 17 bytes, so a message of 1 byte becomes 18.
  std::string sealed(message.size() + crypto_secretstream_xchacha20poly1305_ABYTES, '\0');
  unsigned long long length = 0;
  crypto_secretstream_xchacha20poly1305_push(
      &state_, reinterpret_cast<unsigned char*>(sealed.data()), &length, bytesIn(message),
      message.size(), nullptr, 0, crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
  sealed.resize(static_cast<std::size_t>(length));
  return sealed;
}

Opener::Opener(const SecretKey& key, const StreamHeader& header) {
  startCrypto();
  broken_ =
      crypto_secretstream_xchacha20poly1305_init_pull(&state_, header.data(), key.data()) != 0;
}

Opener::~Opener() {
  sodium_memzero(&state_, sizeof state_);
}

std::optional<std::string> Opener::open(std::string_view sealed) {
  // With 17 bytes or fewer there is no room for even one byte of message; the check also keeps the
  // subtraction below from wrapping.
  if (broken_ || sealed.size() <= crypto_secretstream_xchacha20poly1305_ABYTES) {
    broken_ = true;
    return std::nullopt;
  }
  std::string message(sealed.size() - crypto_secretstream_xchacha20poly1305_ABYTES, '\0');
  unsigned long long length = 0;
  unsigned char tag = 0;
  // seal() uses no tag but TAG_MESSAGE, so another one breaks the stream even when the message
  // authenticates.
  if (crypto_secretstream_xchacha20poly1305_pull(
          &state_, reinterpret_cast<unsigned char*>(message.data()), &length, &tag, bytesIn(sealed),
          sealed.size(), nullptr, 0) != 0 ||
      tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE) {
    broken_ = true;
    return std::nullopt;
  }
  message.resize(static_cast<std::size_t>(length));
  return message;
}

}  // namespace karomatik::net
