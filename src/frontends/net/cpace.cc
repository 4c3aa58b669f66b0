/*
 * Derives CPace's values by feeding length-prefixed fields to SHA-512 and doing the group
 * arithmetic with libsodium. A party makes the generator from the password, draws a scalar, sends
 * its share on that generator and multiplies the peer's share by the same scalar; intermediateKey
 * then binds the result to the session id and both messages. Both parties must hash the same bytes
 * in the same order, or their keys differ.
 */
#include "frontends/net/cpace.h"

#include <sodium.h>

#include <algorithm>

namespace karomatik::net::cpace {
namespace {

constexpr std::string_view kDsi = "CPaceRistretto255";
constexpr std::string_view kDsiIsk = "CPaceRistretto255_ISK";
constexpr std::size_t kHashBlockBytes = 128;  // SHA-512's input block

// The library writes this many bytes into the header's buffers, so a differing size must stop the
// build.
static_assert(kPointBytes == crypto_core_ristretto255_BYTES);
static_assert(kScalarBytes == crypto_core_ristretto255_SCALARBYTES);
static_assert(kSessionKeyBytes == crypto_hash_sha512_BYTES);

const unsigned char* bytesIn(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// SHA-512 fed piece by piece, so that nothing secret is copied into a buffer of its own; its
// state is wiped when it goes.
class Sha512 {
 public:
  Sha512() { crypto_hash_sha512_init(&state_); }
  Sha512(const Sha512&) = delete;
  Sha512& operator=(const Sha512&) = delete;
  ~Sha512() { wipe(&state_, sizeof state_); }

  void add(std::string_view bytes) {
    crypto_hash_sha512_update(&state_, bytesIn(bytes), bytes.size());
  }
  void addWithLength(std::string_view bytes) {
    add(lengthOf(bytes.size()));
    add(bytes);
  }
  void finish(unsigned char* out) { crypto_hash_sha512_final(&state_, out); }

  // Seven bits to a byte, lowest first, the top bit set while more follow: 300 gives 0xAC 0x02.
  // The loop runs at least once, so length 0 still gives one zero byte.
  static std::string lengthOf(std::size_t length) {
    std::string encoded;
    do {
      auto low = static_cast<unsigned char>(length & 0x7FU);
      length >>= 7U;
      if (length != 0) low |= 0x80U;
      encoded.push_back(static_cast<char>(low));
    } while (length != 0);
    return encoded;
  }

 private:
  crypto_hash_sha512_state state_{};
};

// The final 1 is the length byte of the zeros themselves, enough because they are at most 108. A
// password string of 8 bytes uses 1 + 8 + 1 + 17 + 1 = 28, which leaves 100 zeros. Longer input
// that fills the block gets none, as the unsigned subtraction would wrap.
std::size_t zeroPadding(std::size_t prsBytes) {
  const std::size_t used = Sha512::lengthOf(prsBytes).size() + prsBytes +
                           Sha512::lengthOf(kDsi.size()).size() + kDsi.size() + 1;
  return used >= kHashBlockBytes ? 0 : kHashBlockBytes - used;
}

}  // namespace

std::string prependLength(std::string_view bytes) {
  return Sha512::lengthOf(bytes.size()) + std::string(bytes);
}

std::string prefixFreeCat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (const std::string_view part : parts) out += prependLength(part);
  return out;
}

std::string generatorString(std::string_view prs, std::string_view ci, std::string_view sid) {
  const std::string zeros(zeroPadding(prs.size()), '\0');
  return prefixFreeCat({kDsi, prs, zeros, ci, sid});
}

SecretPoint generator(std::string_view prs, std::string_view ci, std::string_view sid) {
  startCrypto();
  const std::string zeros(zeroPadding(prs.size()), '\0');
  Sha512 hash;
  // The same fields in the same order as in generatorString; the two must change together.
  for (const std::string_view part : {kDsi, prs, std::string_view(zeros), ci, sid}) {
    hash.addWithLength(part);
  }
  Secret<crypto_core_ristretto255_HASHBYTES> digest;
  hash.finish(digest.data());
  SecretPoint point;
  crypto_core_ristretto255_from_hash(point.data(), digest.data());
  return point;
}

Scalar randomScalar() {
  startCrypto();
  Scalar scalar;
  // A zero scalar would turn any base into the identity, so it is drawn again.
  do {
    crypto_core_ristretto255_scalar_random(scalar.data());
  } while (sodium_is_zero(scalar.data(), scalar.size()) != 0);
  return scalar;
}

std::optional<Point> share(const Scalar& scalar, const SecretPoint& base) {
  startCrypto();
  Point out{};
  if (crypto_scalarmult_ristretto255(out.data(), scalar.data(), base.data()) != 0) {
    return std::nullopt;
  }
  return out;
}

std::optional<SecretPoint> sharedPoint(const Scalar& scalar, const Point& peer) {
  startCrypto();
  SecretPoint out;
  // libsodium refuses an encoding that is no point and a product that is the identity.
  if (crypto_scalarmult_ristretto255(out.data(), scalar.data(), peer.data()) != 0) {
    return std::nullopt;
  }
  return out;
}

std::string message(const Point& share, std::string_view associated) {
  return prefixFreeCat({bytesOf(share), associated});
}

SessionKey intermediateKey(std::string_view sid, const SecretPoint& shared,
                           std::string_view initiatorMessage, std::string_view responderMessage) {
  startCrypto();
  Sha512 hash;
  hash.addWithLength(kDsiIsk);
  hash.addWithLength(sid);
  hash.addWithLength(shared.view());
  // The messages go in without a length in front, since message() has already given each of their
  // fields one. The responder must pass them in this order too, not its own message first.
  hash.add(initiatorMessage);
  hash.add(responderMessage);
  SessionKey key;
  hash.finish(key.data());
  return key;
}

}  // namespace karomatik::net::cpace
