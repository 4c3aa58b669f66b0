// Key material of a network game: fixed-size byte arrays, and buffers for keys and the join
// code that wipe themselves (sodium_memzero) when they go, so no copy outlives its use.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace karomatik::net {

inline constexpr std::size_t kKeyBytes = 32;
inline constexpr std::size_t kNonceBytes = 16;
inline constexpr std::size_t kProofBytes = 32;
inline constexpr std::size_t kStreamHeaderBytes = 24;

using Nonce = std::array<unsigned char, kNonceBytes>;
using Proof = std::array<unsigned char, kProofBytes>;
using StreamHeader = std::array<unsigned char, kStreamHeaderBytes>;

// Overwrites `size` bytes at `bytes` with zeros in a way no optimiser drops.
void wipe(void* bytes, std::size_t size);

// `count` secret bytes, zero until written, wiped when they go.
template <std::size_t count>
class Secret {
 public:
  Secret() = default;
  Secret(const Secret& other) = default;
  Secret& operator=(const Secret& other) = default;
  ~Secret() { wipe(bytes_.data(), bytes_.size()); }

  [[nodiscard]] unsigned char* data() { return bytes_.data(); }
  [[nodiscard]] const unsigned char* data() const { return bytes_.data(); }
  [[nodiscard]] constexpr std::size_t size() const { return count; }
  [[nodiscard]] std::string_view view() const {
    return {reinterpret_cast<const char*>(bytes_.data()), count};
  }

 private:
  std::array<unsigned char, count> bytes_{};
};

using SecretKey = Secret<kKeyBytes>;

// A short secret text (the join code) in a buffer of its own that never moves and is wiped
// when it goes or is cleared; longer input is cut at the capacity.
class SecretText {
 public:
  static constexpr std::size_t kCapacity = 64;
  SecretText() = default;
  explicit SecretText(std::string_view text) { assign(text); }
  SecretText(const SecretText& other) : SecretText(other.view()) {}
  SecretText& operator=(const SecretText& other);
  ~SecretText() { clear(); }

  void assign(std::string_view text);
  // Appends one character; false (and nothing appended) once the buffer is full.
  bool push(char ch);
  void clear();
  [[nodiscard]] std::string_view view() const { return {text_.data(), size_}; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] char* data() { return text_.data(); }
  [[nodiscard]] std::size_t size() const { return size_; }

 private:
  std::array<char, kCapacity> text_{};
  std::size_t size_ = 0;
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
