// Key material of a network game: fixed-size byte arrays, and a key that wipes itself when it
// goes, so no copy of a session key outlives its use.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace karomatik::net {

inline constexpr std::size_t kKeyBytes = 32;
inline constexpr std::size_t kSaltBytes = 16;
inline constexpr std::size_t kNonceBytes = 16;
inline constexpr std::size_t kProofBytes = 32;
inline constexpr std::size_t kStreamHeaderBytes = 24;

using Salt = std::array<unsigned char, kSaltBytes>;
using Nonce = std::array<unsigned char, kNonceBytes>;
using Proof = std::array<unsigned char, kProofBytes>;
using StreamHeader = std::array<unsigned char, kStreamHeaderBytes>;

class SecretKey {
 public:
  SecretKey() = default;
  SecretKey(const SecretKey&) = default;
  SecretKey& operator=(const SecretKey&) = default;
  ~SecretKey();

  [[nodiscard]] unsigned char* data() { return bytes_.data(); }
  [[nodiscard]] const unsigned char* data() const { return bytes_.data(); }

 private:
  std::array<unsigned char, kKeyBytes> bytes_{};
};

// Starts libsodium (once; later calls return at once). Throws std::runtime_error when it
// cannot start.
void startCrypto();

// `count` bytes from the operating system's random source.
template <std::size_t count>
[[nodiscard]] std::array<unsigned char, count> randomBytes();

// The bytes of `bytes` as a string_view, for building messages.
template <std::size_t count>
[[nodiscard]] std::string_view bytesOf(const std::array<unsigned char, count>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), count};
}

}  // namespace karomatik::net
