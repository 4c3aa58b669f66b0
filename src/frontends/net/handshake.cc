/*
 * Builds and checks the hello, the reply and the answer for both sides of the key exchange. The
 * host goes through the constructor, takeReply, guestKnowsCode and accept, in that order; the
 * guest through takeHello and takeAnswer. Each side computes the same session key from the nonces
 * and shares, then derives from it a separate key for each confirmation and each stream direction.
 * `hello_` and `reply_` are kept as the exact bytes sent, because the confirmations are computed
 * over them.
 */
#include "frontends/net/handshake.h"

#include <sodium.h>

#include <algorithm>

namespace karomatik::net {
namespace {

constexpr std::string_view kMagic = "KRMK";
// Binds the generator to this game's protocol beside the draft's DSI.
constexpr std::string_view kChannel = "karomatik";
// The 2 stands for the version and the status byte. The parsers accept exactly these lengths,
// which is what lets them cut out the fields without further bounds checks.
constexpr std::size_t kHelloBytes = kMagic.size() + 2 + kNonceBytes + cpace::kPointBytes;
constexpr std::size_t kReplyBytes =
    kMagic.size() + 1 + kNonceBytes + cpace::kPointBytes + kStreamHeaderBytes + kProofBytes;
constexpr std::size_t kAcceptedBytes = 1 + kStreamHeaderBytes + kProofBytes;
constexpr char kAccepted = 0;
constexpr char kWrongCode = 1;

// Takes `size` bytes from the front of `rest` into `into`.
template <std::size_t size>
void take(std::string_view& rest, std::array<unsigned char, size>& into) {
  // Requires at least `size` bytes in `rest`; the callers have checked the total length before.
  std::copy_n(rest.begin(), size, into.begin());
  rest.remove_prefix(size);
}

std::string versionByte() {
  std::string version;
  version.push_back(static_cast<char>(kProtocolVersion));
  return version;
}

// The key for `purpose` from the session key.
SecretKey keyFor(const cpace::SessionKey& session, std::string_view purpose) {
  SecretKey key;
  // A keyed hash with the session key as key and the purpose as message, so each purpose yields a
  // key of its own and none of them reveals the session key.
  crypto_generichash(key.data(), key.size(), reinterpret_cast<const unsigned char*>(purpose.data()),
                     purpose.size(), session.data(), session.size());
  return key;
}

// The MAC under the key for `purpose` over `transcript`.
Proof confirmation(const cpace::SessionKey& session, std::string_view purpose,
                   std::string_view transcript) {
  const SecretKey key = keyFor(session, purpose);
  Proof mac{};
  crypto_generichash(mac.data(), mac.size(),
                     reinterpret_cast<const unsigned char*>(transcript.data()), transcript.size(),
                     key.data(), key.size());
  return mac;
}

// Both sides must use the same four labels, and the labels must differ: with one label for both
// confirmations or both directions, a side could be shown its own bytes back and take them for the
// other's.
constexpr std::string_view kGuestConfirms = "karomatik guest confirms";
constexpr std::string_view kHostConfirms = "karomatik host confirms";
constexpr std::string_view kGuestToHost = "karomatik guest to host";
constexpr std::string_view kHostToGuest = "karomatik host to guest";

bool sameProof(const Proof& a, std::string_view b) {
  static_assert(kProofBytes == 32);
  // The length is compared first because crypto_verify_32 reads 32 bytes whatever the view holds.
  // It compares in constant time, so the timing does not tell how many bytes matched.
  return b.size() == kProofBytes &&
         crypto_verify_32(a.data(), reinterpret_cast<const unsigned char*>(b.data())) == 0;
}

// The parts of a hello or a reply, as they stand on the wire.
struct HelloParts {
  HelloHead head;
  Nonce nonce{};
  cpace::Point share{};
};
std::optional<HelloParts> helloParts(std::string_view bytes) {
  // The version is handed on unchecked, so that a hello of the same shape from another version can
  // be reported as such and not as noise.
  if (bytes.size() != kHelloBytes || !bytes.starts_with(kMagic)) return std::nullopt;
  bytes.remove_prefix(kMagic.size());
  HelloParts parts;
  parts.head.version = static_cast<std::uint8_t>(bytes[0]);
  const auto status = static_cast<std::uint8_t>(bytes[1]);
  // Refuses a value outside the enum before the cast: 2 is still `taken`, 3 is no hello.
  if (status > static_cast<std::uint8_t>(HostStatus::taken)) return std::nullopt;
  parts.head.status = static_cast<HostStatus>(status);
  bytes.remove_prefix(2);
  take(bytes, parts.nonce);
  take(bytes, parts.share);
  return parts;
}

// `signedPart` and `mac` are views into the bytes parsed, so they hold only as long as that buffer
// does.
struct ReplyParts {
  std::uint8_t version = 0;
  Nonce nonce{};
  cpace::Point share{};
  StreamHeader header{};
  std::string_view signedPart;  // all but the confirmation
  std::string_view mac;
};
std::optional<ReplyParts> replyParts(std::string_view bytes) {
  if (bytes.size() != kReplyBytes || !bytes.starts_with(kMagic)) return std::nullopt;
  ReplyParts parts;
  // Cut before the prefix is removed, so the confirmation covers the magic and the version too.
  parts.signedPart = bytes.substr(0, kReplyBytes - kProofBytes);
  parts.mac = bytes.substr(kReplyBytes - kProofBytes);
  bytes.remove_prefix(kMagic.size());
  parts.version = static_cast<std::uint8_t>(bytes[0]);
  bytes.remove_prefix(1);
  take(bytes, parts.nonce);
  take(bytes, parts.share);
  take(bytes, parts.header);
  return parts;
}

// Both sides must build this and responderMessage from the same values, or their session keys
// differ and no confirmation checks.
std::string initiatorMessage(const cpace::Point& share) {
  return cpace::message(share, versionByte());
}

std::string responderMessage(const cpace::Point& share, const Nonce& nonce) {
  return cpace::message(share, versionByte() + std::string(bytesOf(nonce)));
}

}  // namespace

std::string turnAwayHello(HostStatus status) {
  std::string bytes(kMagic);
  bytes.push_back(static_cast<char>(kProtocolVersion));
  bytes.push_back(static_cast<char>(status));
  // Zeros fill the places of nonce and share, so the hello has the full length that helloParts
  // insists on.
  bytes.append(kNonceBytes + cpace::kPointBytes, '\0');
  return bytes;
}

std::optional<HelloHead> helloHead(std::string_view bytes) {
  const std::optional<HelloParts> parts = helloParts(bytes);
  if (!parts) return std::nullopt;
  return parts->head;
}

HostHandshake::HostHandshake(std::string_view code) : scalar_(cpace::randomScalar()) {
  const Nonce nonce = randomBytes<kNonceBytes>();
  std::optional<cpace::Point> share;
  {
    // The block ends the generator's life as soon as the share is made; only the scalar is needed
    // later.
    const cpace::SecretPoint generator = cpace::generator(code, kChannel, bytesOf(nonce));
    share = cpace::share(scalar_, generator);
  }
  hello_ = std::string(kMagic) + versionByte();
  hello_.push_back(static_cast<char>(HostStatus::welcome));
  hello_ += bytesOf(nonce);
  // The one-way map gives a point of the group, which a scalar from 1 up keeps one.
  hello_ += bytesOf(share.value_or(cpace::Point{}));
}

bool HostHandshake::takeReply(std::string_view reply) {
  const std::optional<ReplyParts> parts = replyParts(reply);
  if (!parts || parts->version != kProtocolVersion) return false;
  // The host's nonce and share are not stored apart but read back from the hello that was sent.
  const std::optional<HelloParts> mine = helloParts(hello_);
  const std::optional<cpace::SecretPoint> shared = cpace::sharedPoint(scalar_, parts->share);
  if (!mine || !shared) return false;
  // Members change only from here on, after the checks, so a refused reply leaves the handshake as
  // it was. A wrong code does not show yet: it merely gives a key that differs from the guest's.
  sessionKey_ = cpace::intermediateKey(bytesOf(mine->nonce), *shared, initiatorMessage(mine->share),
                                       responderMessage(parts->share, parts->nonce));
  reply_ = std::string(reply);
  guestHeader_ = parts->header;
  return true;
}

bool HostHandshake::guestKnowsCode() const {
  const std::optional<ReplyParts> parts = replyParts(reply_);
  if (!parts) return false;
  // The transcript stops short of the guest's MAC, which cannot cover itself. prefixFreeCat keeps
  // the boundaries between the parts, so that "ab","c" and "a","bc" give different transcripts.
  const Proof expected =
      confirmation(sessionKey_, kGuestConfirms, cpace::prefixFreeCat({hello_, parts->signedPart}));
  return sameProof(expected, parts->mac);
}

std::string HostHandshake::accept(SecureChannel& channel) {
  // The sealer comes first because its header is part of the answer. The guest sets up his two
  // streams with the same labels the other way round.
  channel.sealer = std::make_unique<Sealer>(keyFor(sessionKey_, kHostToGuest));
  channel.opener = std::make_unique<Opener>(keyFor(sessionKey_, kGuestToHost), guestHeader_);
  std::string answer(1, kAccepted);
  answer += bytesOf(channel.sealer->header());
  // The MAC is computed before it is appended, so it covers the answer's first byte and header,
  // and the whole reply including the guest's own confirmation.
  answer += bytesOf(
      confirmation(sessionKey_, kHostConfirms, cpace::prefixFreeCat({hello_, reply_, answer})));
  return answer;
}

std::string HostHandshake::wrongCodeAnswer() {
  std::string answer;
  answer.push_back(kWrongCode);
  return answer;
}

GuestHandshake::GuestHandshake(std::string_view code) : code_(code) {}

GuestHandshake::Reply GuestHandshake::takeHello(std::string_view hello) {
  const std::optional<HelloParts> parts = helloParts(hello);
  if (!parts) return {};
  // Checked before the status, so a host of another version is reported as that even when he is
  // also busy or taken.
  if (parts->head.version != kProtocolVersion) return {JoinFailure::otherVersion, {}};
  if (parts->head.status == HostStatus::busy) return {JoinFailure::busy, {}};
  if (parts->head.status == HostStatus::taken) return {JoinFailure::taken, {}};
  const cpace::Scalar scalar = cpace::randomScalar();
  std::optional<cpace::Point> share;
  {
    const cpace::SecretPoint generator =
        cpace::generator(code_.view(), kChannel, bytesOf(parts->nonce));
    // The generator is all that was needed of the code. It is gone from here on, so one object
    // serves for one welcome.
    code_.clear();
    share = cpace::share(scalar, generator);
  }
  const std::optional<cpace::SecretPoint> shared = cpace::sharedPoint(scalar, parts->share);
  if (!share || !shared) return {};
  const Nonce nonce = randomBytes<kNonceBytes>();
  sessionKey_ =
      cpace::intermediateKey(bytesOf(parts->nonce), *shared, initiatorMessage(parts->share),
                             responderMessage(*share, nonce));
  // Made before the reply because its header goes into it. A sealer being there also tells
  // takeAnswer that a hello was taken.
  sealer_ = std::make_unique<Sealer>(keyFor(sessionKey_, kGuestToHost));
  hello_ = std::string(hello);
  reply_ = std::string(kMagic) + versionByte();
  reply_ += bytesOf(nonce);
  reply_ += bytesOf(*share);
  reply_ += bytesOf(sealer_->header());
  // Here too the MAC covers `reply_` as it stands before the MAC is added, which is what the host
  // cuts out as `signedPart`.
  reply_ +=
      bytesOf(confirmation(sessionKey_, kGuestConfirms, cpace::prefixFreeCat({hello_, reply_})));
  return {JoinFailure::none, reply_};
}

GuestHandshake::Joined GuestHandshake::takeAnswer(std::string_view answer) {
  // Without a sealer there was no successful hello, or the channel has already been handed out;
  // either way the result stays `noAnswer`.
  if (!sealer_ || answer.empty()) return {};
  // This single byte carries no proof, as the two sides share no key when the codes differ.
  if (answer.size() == 1 && answer.front() == kWrongCode) return {JoinFailure::wrongCode, {}};
  if (answer.size() != kAcceptedBytes || answer.front() != kAccepted) return {};
  const std::string_view signedPart = answer.substr(0, kAcceptedBytes - kProofBytes);
  const Proof expected =
      confirmation(sessionKey_, kHostConfirms, cpace::prefixFreeCat({hello_, reply_, signedPart}));
  // A host that cannot confirm the session key is not the one who showed the code.
  if (!sameProof(expected, answer.substr(kAcceptedBytes - kProofBytes))) return {};
  StreamHeader header{};
  std::string_view rest = answer.substr(1);
  // Reads only the header that follows the first byte; the confirmation left in `rest` was checked
  // above.
  take(rest, header);
  Joined joined;
  joined.channel.opener = std::make_unique<Opener>(keyFor(sessionKey_, kHostToGuest), header);
  // Tested before the sealer is moved out, so a header the opener cannot use gives a failure
  // without half a channel.
  if (joined.channel.opener->broken()) return {};
  joined.channel.sealer = std::move(sealer_);
  joined.failure = JoinFailure::none;
  return joined;
}

}  // namespace karomatik::net
