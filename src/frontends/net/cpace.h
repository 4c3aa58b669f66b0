// CPace over ristretto255 with SHA-512 (the CFRG draft's CPACE-RISTR255-SHA512), as pure
// functions over bytes: the generator from the password-related string, the channel
// identifier and the session id; the public share of a scalar; the shared point, refused when
// the peer's share does not decode or gives the identity; the intermediate session key over
// the session id, the shared point and both messages in the order they were sent.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/net/secret.h"

namespace karomatik::net::cpace {

inline constexpr std::size_t kPointBytes = 32;
inline constexpr std::size_t kScalarBytes = 32;
inline constexpr std::size_t kSessionKeyBytes = 64;

using Point = std::array<unsigned char, kPointBytes>;  // a public encoding
using Scalar = Secret<kScalarBytes>;
using SecretPoint = Secret<kPointBytes>;  // a point that must not leave the handshake
using SessionKey = Secret<kSessionKeyBytes>;

// The length of `bytes` in LEB128 in front of them (the draft's prepend_len).
[[nodiscard]] std::string prependLength(std::string_view bytes);
// Every part with its length in front (the draft's prefix_free_cat).
[[nodiscard]] std::string prefixFreeCat(std::initializer_list<std::string_view> parts);

// The draft's generator_string: DSI, the password-related string, zeros that fill the hash's
// first block, the channel identifier and the session id, each with its length in front.
[[nodiscard]] std::string generatorString(std::string_view prs, std::string_view ci,
                                          std::string_view sid);
// The generator, encoded: the one-way map of SHA-512 of the generator string. It depends on
// the password, so it is as secret as the password.
[[nodiscard]] SecretPoint generator(std::string_view prs, std::string_view ci,
                                    std::string_view sid);

// A fresh scalar, uniform from 1 to the group's order less one.
[[nodiscard]] Scalar randomScalar();
// The share of `scalar` on `base`; nothing when the base is no point of the group.
[[nodiscard]] std::optional<Point> share(const Scalar& scalar, const SecretPoint& base);
// The peer's share times `scalar` (the draft's scalar_mult_vfy); nothing when the share does
// not decode or the product is the identity, where the protocol must stop.
[[nodiscard]] std::optional<SecretPoint> sharedPoint(const Scalar& scalar, const Point& peer);

// The message a party sends: its share and its associated data, prefix-free.
[[nodiscard]] std::string message(const Point& share, std::string_view associated);
// The intermediate session key of the initiator-responder order: SHA-512 over the prefix-free
// DSI_ISK, session id and shared point, then the initiator's and the responder's messages.
[[nodiscard]] SessionKey intermediateKey(std::string_view sid, const SecretPoint& shared,
                                         std::string_view initiatorMessage,
                                         std::string_view responderMessage);

}  // namespace karomatik::net::cpace
