// The handshake that opens a network game, as a pure exchange of bytes (no sockets, no clock),
// so that any transport can carry it. CPace over ristretto255 with the join code as the
// password: the host starts with hello (version, status, his nonce as the session id, his
// share), the guest answers with his nonce, his share, the header of his stream and his
// confirmation; the host judges it and answers with the header of his stream and his
// confirmation, or with "wrong code". Each confirmation is a MAC over everything sent before
// it; the stream keys come from the session key. Nothing on the wire tests a guessed code
// without a secret scalar, so a recorded handshake allows no offline guessing, and each
// connection to a host is one guess.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/net/cpace.h"
#include "frontends/net/secret.h"
#include "frontends/net/secure_stream.h"

namespace karomatik::net {

inline constexpr std::uint8_t kProtocolVersion = 2;

// What the host says first: whether a guest is welcome now. Neither "busy" (every handshake
// slot in use: try again) nor "taken" (a guest plays) can be authenticated: no key exists yet.
enum class HostStatus : std::uint8_t { welcome = 0, busy = 1, taken = 2 };

// How a join ended for the guest.
enum class JoinFailure { none, busy, taken, wrongCode, otherVersion, noAnswer };

// Both directions of a game's connection once the handshake is done.
struct SecureChannel {
  std::unique_ptr<Sealer> sealer;
  std::unique_ptr<Opener> opener;
};

// The hello of a host that turns the guest away (`status` busy or taken).
[[nodiscard]] std::string turnAwayHello(HostStatus status);
// The version and status of a hello, when `bytes` is one (of any version).
struct HelloHead {
  std::uint8_t version = 0;
  HostStatus status = HostStatus::welcome;
};
[[nodiscard]] std::optional<HelloHead> helloHead(std::string_view bytes);

// The host's side of one handshake.
class HostHandshake {
 public:
  // Draws the nonce and the scalar for a guest who knows `code`.
  explicit HostHandshake(std::string_view code);

  [[nodiscard]] const std::string& hello() const { return hello_; }
  // Takes the guest's reply; false when it is malformed, of another version or carries a
  // share the protocol refuses (then nothing else is to be done with this guest).
  [[nodiscard]] bool takeReply(std::string_view reply);
  // Whether the guest of the reply taken proves the code: his confirmation checks. This is
  // the guess a connection has. Requires: takeReply was true.
  [[nodiscard]] bool guestKnowsCode() const;
  // The accepted answer and the streams. Requires: guestKnowsCode().
  [[nodiscard]] std::string accept(SecureChannel& channel);
  // The answer to a wrong code.
  [[nodiscard]] static std::string wrongCodeAnswer();

 private:
  cpace::Scalar scalar_;
  std::string hello_;
  std::string reply_;
  cpace::SessionKey sessionKey_;
  StreamHeader guestHeader_{};
};

// The guest's side of one handshake.
class GuestHandshake {
 public:
  // Holds `code` only until the hello is taken.
  explicit GuestHandshake(std::string_view code);

  // Takes the host's hello: the reply to send, or why there is none.
  struct Reply {
    JoinFailure failure = JoinFailure::noAnswer;
    std::string bytes;  // when none failed
  };
  [[nodiscard]] Reply takeHello(std::string_view hello);
  // Takes the host's answer: the streams when he accepted and proved he knows the code too.
  struct Joined {
    JoinFailure failure = JoinFailure::noAnswer;
    SecureChannel channel;  // when none failed
  };
  [[nodiscard]] Joined takeAnswer(std::string_view answer);

 private:
  SecretText code_;
  std::string hello_;
  std::string reply_;
  cpace::SessionKey sessionKey_;
  std::unique_ptr<Sealer> sealer_;
};

}  // namespace karomatik::net
