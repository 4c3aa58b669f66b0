/*
 * Carries out the handshake between host and guest over a connected socket, ending in a PeerLink
 * once both have proved the same key. The host sends a hello with salt and nonce; the guest
 * derives the key from the code, answers with its own nonce and proof, and gets the host's verdict
 * and proof back. The host's side advances in steps through PendingGuest, which admitGuest drives
 * in a loop; joinHost runs the guest's side in one call. Both sides must feed the same hello and
 * guest nonce into the proof and key functions.
 */
#include "frontends/net/admission.h"

namespace karomatik::net {
namespace {

// The next frame from `socket`, waiting until `deadline`; nothing when the time runs out, the
// connection ends or the framing breaks.
std::optional<std::string> awaitFrame(int socket, FrameReader& frames, Clock::time_point deadline) {
  for (;;) {
    // Buffered frames come first: one read can bring more than one, and waiting on the socket for
    // them could last until the deadline.
    if (std::optional<std::string> frame = frames.next()) return frame;
    if (frames.broken() || !waitReadable(socket, deadline)) return std::nullopt;
    std::string bytes;
    const bool open = readWaiting(socket, bytes);
    frames.add(bytes);
    // Bytes that came together with the end of the connection get another round, as they may
    // complete a frame.
    if (!open && bytes.empty()) return std::nullopt;
  }
}

bool sendFrame(int socket, std::string_view payload, Clock::time_point deadline) {
  return writeAll(socket, frameOf(payload), deadline);
}

}  // namespace

HostSecret hostSecretOf(std::string_view code) {
  HostSecret secret;
  secret.salt = randomBytes<kSaltBytes>();
  secret.key = keyOfCode(code, secret.salt);
  return secret;
}

PendingGuest::PendingGuest(UniqueFd socket, const HostSecret& secret)
    : socket_(std::move(socket)), secret_(secret), deadline_(Clock::now() + kHandshakeLimit) {
  hello_.salt = secret.salt;
  hello_.hostNonce = randomBytes<kNonceBytes>();
  // A failed send is only recorded here; the first advance reports it.
  sent_ = sendFrame(socket_.get(), encodeHello(hello_), deadline_);
}

Admitted PendingGuest::advance(bool lastChance) {
  if (!sent_ || !socket_.valid()) return {};
  std::string bytes;
  const bool open = readWaiting(socket_.get(), bytes);
  frames_.add(bytes);
  // A complete frame is judged before the checks for a closed connection and a passed deadline, so
  // a proof sent just before closing still counts.
  if (const std::optional<std::string> frame = frames_.next()) return decide(*frame, lastChance);
  if (frames_.broken() || !open || Clock::now() >= deadline_) return {};
  return {Admission::waiting, nullptr};
}

Admitted PendingGuest::decide(std::string_view frame, bool lastChance) {
  const std::optional<GuestProof> proof = decodeGuestProof(frame);
  if (!proof || proof->version != kProtocolVersion) return {};
  const Nonce& guest = proof->guestNonce;
  if (!sameProof(proof->proof, guestProofOf(secret_.key, hello_, guest))) {
    HostAnswer refusal;
    // lastChance alters only what the guest is told; the caller gets wrongCode either way.
    refusal.verdict = lastChance ? Verdict::wrongCodeClosed : Verdict::wrongCode;
    (void)sendFrame(socket_.get(), encodeHostAnswer(refusal), deadline_);
    return {Admission::wrongCode, nullptr};
  }
  auto sealer = std::make_unique<Sealer>(hostToGuestKey(secret_.key, hello_, guest));
  auto opener = std::make_unique<Opener>(guestToHostKey(secret_.key, hello_, guest), proof->header);
  if (opener->broken()) return {};
  HostAnswer answer;
  answer.proof = hostProofOf(secret_.key, hello_, guest);
  answer.header = sealer->header();
  if (!sendFrame(socket_.get(), encodeHostAnswer(answer), deadline_)) return {};
  // The frame reader moves along with the socket, since it may already hold bytes that followed
  // the proof.
  return {Admission::accepted, std::make_unique<PeerLink>(std::move(socket_), std::move(sealer),
                                                          std::move(opener), std::move(frames_))};
}

Admitted admitGuest(UniqueFd socket, const HostSecret& secret, bool lastChance) {
  PendingGuest pending(std::move(socket), secret);
  for (;;) {
    // advance checks the deadline itself, so the result of the wait below can be ignored.
    Admitted admitted = pending.advance(lastChance);
    if (admitted.admission != Admission::waiting) return admitted;
    (void)waitReadable(pending.fd(), pending.deadline());
  }
}

void turnAway(UniqueFd socket, HostStatus status) {
  Hello hello;
  // The status is enough: joinHost returns on busy or closed before it uses the salt or nonce.
  hello.status = status;
  (void)sendFrame(socket.get(), encodeHello(hello), Clock::now() + std::chrono::milliseconds(200));
}

Joined joinHost(UniqueFd socket, std::string_view code) {
  const Clock::time_point deadline = Clock::now() + kHandshakeLimit;
  FrameReader frames;
  const std::optional<std::string> helloFrame = awaitFrame(socket.get(), frames, deadline);
  if (!helloFrame) return {};
  const std::optional<Hello> hello = decodeHello(*helloFrame);
  if (!hello) return {};
  if (hello->version != kProtocolVersion) return {JoinFailure::otherVersion, nullptr};
  if (hello->status == HostStatus::busy) return {JoinFailure::busy, nullptr};
  if (hello->status == HostStatus::closed) return {JoinFailure::closed, nullptr};
  const SecretKey key = keyOfCode(code, hello->salt);
  GuestProof proof;
  proof.guestNonce = randomBytes<kNonceBytes>();
  proof.proof = guestProofOf(key, *hello, proof.guestNonce);
  // Made before the proof goes out, because its header travels in that frame; the opener has to
  // wait for the host's header.
  auto sealer = std::make_unique<Sealer>(guestToHostKey(key, *hello, proof.guestNonce));
  proof.header = sealer->header();
  // The hash may have taken a while: the answer gets its own time.
  const Clock::time_point answerDeadline = Clock::now() + kHandshakeLimit;
  if (!sendFrame(socket.get(), encodeGuestProof(proof), answerDeadline)) return {};
  const std::optional<std::string> answerFrame = awaitFrame(socket.get(), frames, answerDeadline);
  if (!answerFrame) return {};
  const std::optional<HostAnswer> answer = decodeHostAnswer(*answerFrame);
  if (!answer) return {};
  // A refusal is sent without a proof, so the verdict is read before proofs are compared.
  if (answer->verdict == Verdict::wrongCode) return {JoinFailure::wrongCode, nullptr};
  if (answer->verdict == Verdict::wrongCodeClosed) return {JoinFailure::wrongCodeClosed, nullptr};
  // A host that cannot prove the key is not the one who printed the code.
  if (!sameProof(answer->proof, hostProofOf(key, *hello, proof.guestNonce))) return {};
  auto opener =
      std::make_unique<Opener>(hostToGuestKey(key, *hello, proof.guestNonce), answer->header);
  if (opener->broken()) return {};
  return {JoinFailure::none, std::make_unique<PeerLink>(std::move(socket), std::move(sealer),
                                                        std::move(opener), std::move(frames))};
}

}  // namespace karomatik::net
