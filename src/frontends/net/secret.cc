/*
 * Wraps libsodium for wiping and random bytes, and keeps secret text in a fixed buffer that is
 * zeroed before new text goes in.
 */
#include "frontends/net/secret.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

namespace karomatik::net {

void wipe(void* bytes, std::size_t size) {
  sodium_memzero(bytes, size);
}

SecretText& SecretText::operator=(const SecretText& other) {
  // assign clears first, so copying an object onto itself would wipe the text.
  if (this != &other) assign(other.view());
  return *this;
}

void SecretText::assign(std::string_view text) {
  clear();
  size_ = std::min(text.size(), kCapacity);
  std::copy_n(text.begin(), size_, text_.begin());
}

bool SecretText::push(char ch) {
  if (size_ == kCapacity) return false;
  text_[size_++] = ch;
  return true;
}

void SecretText::clear() {
  wipe(text_.data(), text_.size());
  size_ = 0;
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

// The template's body is visible here alone, so a size used in another source file must be
// instantiated here.
template std::array<unsigned char, kNonceBytes> randomBytes<kNonceBytes>();

}  // namespace karomatik::net
