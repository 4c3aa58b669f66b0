/*
 * Encodes and decodes the three handshake messages and derives the secrets behind them. The code
 * and the host's salt give a slow key; that key, the hello and the guest's nonce then give two
 * proofs and two stream keys. Both sides must feed in the same hello and nonce, or their results
 * differ. The messages have fixed sizes, which the decoders check before they cut out fields.
 */
#include "frontends/net/handshake.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

namespace karomatik::net {
namespace {

constexpr std::string_view kMagic = "KRMK";
constexpr std::size_t kHelloBytes = kMagic.size() + 2 + kSaltBytes + kNonceBytes;
constexpr std::size_t kGuestProofBytes =
    kMagic.size() + 1 + kNonceBytes + kProofBytes + kStreamHeaderBytes;
constexpr std::size_t kAcceptedBytes = 1 + kProofBytes + kStreamHeaderBytes;

// Takes `size` bytes from the front of `rest` into `into`.
template <std::size_t size>
void take(std::string_view& rest, std::array<unsigned char, size>& into) {
  // The view must still hold `size` bytes, which the decoders ensure by checking the whole length
  // first. It is the caller's own view that shrinks, so successive calls read successive fields.
  std::copy_n(rest.begin(), size, into.begin());
  rest.remove_prefix(size);
}

// A keyed BLAKE2b of `purpose`, the hello and the guest's nonce under `key`.
std::array<unsigned char, 32> boundHash(const SecretKey& key, std::string_view purpose,
                                        const Hello& hello, const Nonce& guest) {
  startCrypto();
  std::string input(purpose);
  // The zero byte marks where the purpose ends; what follows has a fixed length, so two different
  // inputs cannot run together into the same bytes.
  input.push_back('\0');
  // The whole hello goes in, version and status included, so a hello altered on its way makes the
  // proofs disagree.
  input += encodeHello(hello);
  input += bytesOf(guest);
  std::array<unsigned char, 32> hash{};
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(input.data()),
                     input.size(), key.data(), kKeyBytes);
  return hash;
}

SecretKey keyFrom(const std::array<unsigned char, 32>& hash) {
  static_assert(kKeyBytes == 32);
  SecretKey key;
  std::copy(hash.begin(), hash.end(), key.data());
  return key;
}

}  // namespace

std::string encodeHello(const Hello& hello) {
  std::string bytes(kMagic);
  bytes.push_back(static_cast<char>(hello.version));
  bytes.push_back(static_cast<char>(hello.status));
  bytes += bytesOf(hello.salt);
  bytes += bytesOf(hello.hostNonce);
  return bytes;
}

// Any version is let through for the caller to judge, but a status beyond the last known one is
// refused, as it would be no value of the enum.
std::optional<Hello> decodeHello(std::string_view bytes) {
  if (bytes.size() != kHelloBytes || !bytes.starts_with(kMagic)) return std::nullopt;
  bytes.remove_prefix(kMagic.size());
  Hello hello;
  hello.version = static_cast<std::uint8_t>(bytes[0]);
  const auto status = static_cast<std::uint8_t>(bytes[1]);
  if (status > static_cast<std::uint8_t>(HostStatus::closed)) return std::nullopt;
  hello.status = static_cast<HostStatus>(status);
  bytes.remove_prefix(2);
  take(bytes, hello.salt);
  take(bytes, hello.hostNonce);
  return hello;
}

std::string encodeGuestProof(const GuestProof& proof) {
  std::string bytes(kMagic);
  bytes.push_back(static_cast<char>(proof.version));
  bytes += bytesOf(proof.guestNonce);
  bytes += bytesOf(proof.proof);
  bytes += bytesOf(proof.header);
  return bytes;
}

std::optional<GuestProof> decodeGuestProof(std::string_view bytes) {
  if (bytes.size() != kGuestProofBytes || !bytes.starts_with(kMagic)) return std::nullopt;
  bytes.remove_prefix(kMagic.size());
  GuestProof proof;
  proof.version = static_cast<std::uint8_t>(bytes[0]);
  bytes.remove_prefix(1);
  take(bytes, proof.guestNonce);
  take(bytes, proof.proof);
  take(bytes, proof.header);
  return proof;
}

std::string encodeHostAnswer(const HostAnswer& answer) {
  std::string bytes(1, static_cast<char>(answer.verdict));
  // A refusal is the verdict byte alone; the proof and the stream header go only to a guest who
  // has proven the key.
  if (answer.verdict == Verdict::accepted) {
    bytes += bytesOf(answer.proof);
    bytes += bytesOf(answer.header);
  }
  return bytes;
}

std::optional<HostAnswer> decodeHostAnswer(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  HostAnswer answer;
  const auto verdict = static_cast<std::uint8_t>(bytes[0]);
  if (verdict > static_cast<std::uint8_t>(Verdict::wrongCodeClosed)) return std::nullopt;
  answer.verdict = static_cast<Verdict>(verdict);
  // The length must fit the verdict: one byte for a refusal, the full size for an acceptance,
  // nothing in between.
  if (answer.verdict != Verdict::accepted) {
    if (bytes.size() != 1) return std::nullopt;
    return answer;
  }
  if (bytes.size() != kAcceptedBytes) return std::nullopt;
  bytes.remove_prefix(1);
  take(bytes, answer.proof);
  take(bytes, answer.header);
  return answer;
}

// Host and guest get the same key from the same code and salt. The work is deliberately slow, so
// it belongs once per code and salt, not in a loop. It throws when the memory cannot be had.
SecretKey keyOfCode(std::string_view code, const Salt& salt) {
  startCrypto();
  static_assert(kSaltBytes == crypto_pwhash_SALTBYTES);
  SecretKey key;
  // Two passes over 32 MiB: about a tenth of a second, and still a costly guess each.
  constexpr unsigned long long kPasses = 2;
  constexpr std::size_t kMemory = std::size_t{32} << 20U;
  if (crypto_pwhash(key.data(), kKeyBytes, code.data(), code.size(), salt.data(), kPasses, kMemory,
                    crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("zu wenig Speicher für den Schlüssel");
  }
  return key;
}

// The purpose differs from the host's, so a guest's proof sent back to him does not pass as the
// host's.
Proof guestProofOf(const SecretKey& key, const Hello& hello, const Nonce& guest) {
  return boundHash(key, "karomatik guest proof", hello, guest);
}

Proof hostProofOf(const SecretKey& key, const Hello& hello, const Nonce& guest) {
  return boundHash(key, "karomatik host proof", hello, guest);
}

// Each direction has a key of its own, so what one side sealed cannot be returned to it as a
// message from the other.
SecretKey hostToGuestKey(const SecretKey& key, const Hello& hello, const Nonce& guest) {
  return keyFrom(boundHash(key, "karomatik host to guest", hello, guest));
}

SecretKey guestToHostKey(const SecretKey& key, const Hello& hello, const Nonce& guest) {
  return keyFrom(boundHash(key, "karomatik guest to host", hello, guest));
}

// Takes the same time wherever the first difference lies, unlike `==`, so the timing does not tell
// how much of a guessed proof was right.
bool sameProof(const Proof& a, const Proof& b) {
  static_assert(kProofBytes == 32);
  return crypto_verify_32(a.data(), b.data()) == 0;
}

}  // namespace karomatik::net
