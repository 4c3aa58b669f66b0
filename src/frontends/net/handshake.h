// The handshake that opens a network game, as messages and as the key arithmetic behind them.
// Host: hello (version, salt, nonce; in the clear). Guest: his nonce, proof of the key and the
// header of his stream. Host: accepted with his own proof and header, or refused. The key comes
// from the join code through Argon2id, so the code itself never travels; each side proves it
// holds the key before the other believes anything it sends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/net/secret.h"

namespace karomatik::net {

inline constexpr std::uint8_t kProtocolVersion = 1;

// What the host says first: whether a guest is welcome now.
enum class HostStatus : std::uint8_t { welcome = 0, busy = 1, closed = 2 };

struct Hello {
  std::uint8_t version = kProtocolVersion;
  HostStatus status = HostStatus::welcome;
  Salt salt{};
  Nonce hostNonce{};
  friend bool operator==(const Hello&, const Hello&) = default;
};

struct GuestProof {
  std::uint8_t version = kProtocolVersion;
  Nonce guestNonce{};
  Proof proof{};
  StreamHeader header{};  // of the guest's stream to the host
  friend bool operator==(const GuestProof&, const GuestProof&) = default;
};

// The host's answer to a proof.
enum class Verdict : std::uint8_t { accepted = 0, wrongCode = 1, wrongCodeClosed = 2 };

struct HostAnswer {
  Verdict verdict = Verdict::accepted;
  Proof proof{};          // when accepted
  StreamHeader header{};  // of the host's stream to the guest, when accepted
  friend bool operator==(const HostAnswer&, const HostAnswer&) = default;
};

[[nodiscard]] std::string encodeHello(const Hello& hello);
// Nothing unless `bytes` is a hello of any version (the version is the caller's to judge).
[[nodiscard]] std::optional<Hello> decodeHello(std::string_view bytes);
[[nodiscard]] std::string encodeGuestProof(const GuestProof& proof);
[[nodiscard]] std::optional<GuestProof> decodeGuestProof(std::string_view bytes);
[[nodiscard]] std::string encodeHostAnswer(const HostAnswer& answer);
[[nodiscard]] std::optional<HostAnswer> decodeHostAnswer(std::string_view bytes);

// The key that the join code `code` and `salt` give (Argon2id at a cost that keeps a join well
// under a second). Throws std::runtime_error when the hash cannot get its memory.
[[nodiscard]] SecretKey keyOfCode(std::string_view code, const Salt& salt);

// The proofs of each side and the keys of both streams, all bound to the hello and the
// guest's nonce, so that nothing from another connection can be replayed into this one.
[[nodiscard]] Proof guestProofOf(const SecretKey& key, const Hello& hello, const Nonce& guest);
[[nodiscard]] Proof hostProofOf(const SecretKey& key, const Hello& hello, const Nonce& guest);
[[nodiscard]] SecretKey hostToGuestKey(const SecretKey& key, const Hello& hello,
                                       const Nonce& guest);
[[nodiscard]] SecretKey guestToHostKey(const SecretKey& key, const Hello& hello,
                                       const Nonce& guest);
// Compares proofs in constant time.
[[nodiscard]] bool sameProof(const Proof& a, const Proof& b);

}  // namespace karomatik::net
