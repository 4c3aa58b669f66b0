/*
 * Wipes keys when they are destroyed and draws random bytes from libsodium, which is started
 * first.
 */
#include "frontends/net/secret.h"

#include <sodium.h>

#include <stdexcept>

namespace karomatik::net {

SecretKey::~SecretKey() {
  sodium_memzero(bytes_.data(), bytes_.size());
}

void startCrypto() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium lässt sich nicht starten");
}

template <std::size_t count>
std::array<unsigned char, count> randomBytes() {
  startCrypto();
  std::array<unsigned char, count> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  return bytes;
}

// The template's body is visible only here, so another size needs its own instantiation line to
// link.
template std::array<unsigned char, kSaltBytes> randomBytes<kSaltBytes>();

}  // namespace karomatik::net
