// The handshake run over a fresh connection, on either side, each wait bounded: the host
// admits a guest who proves the key of the join code, or turns him away; the guest joins with
// the code and believes the host only once the host has proven the key too.
#pragma once

#include <memory>
#include <string_view>

#include "frontends/net/handshake.h"
#include "frontends/net/peer_link.h"
#include "frontends/net/socket.h"

namespace karomatik::net {

// How long the whole handshake may take on either side.
inline constexpr std::chrono::milliseconds kHandshakeLimit{5000};

// The host's secret of one game: the salt he sends and the key it gives with the code.
struct HostSecret {
  Salt salt{};
  SecretKey key;
};
// A fresh salt and the key of `code` with it.
[[nodiscard]] HostSecret hostSecretOf(std::string_view code);

enum class Admission { waiting, accepted, wrongCode, failed };
struct Admitted {
  Admission admission = Admission::failed;
  std::unique_ptr<PeerLink> link;  // when accepted
};

// The host's side of one handshake, moved on whenever its socket has something, so that a
// guest who is slow or silent holds up nothing else. A wrong proof is answered as such (as
// the last one the host takes when `lastChance`); anything else malformed, late (past the
// handshake's limit) or of another version fails without an answer.
class PendingGuest {
 public:
  // Sends the hello; a fresh connection takes it at once.
  PendingGuest(UniqueFd socket, const HostSecret& secret);

  [[nodiscard]] int fd() const { return socket_.get(); }
  [[nodiscard]] Clock::time_point deadline() const { return deadline_; }
  // Reads what has come, without waiting, and decides once the proof is in or the time is up;
  // waiting until then.
  [[nodiscard]] Admitted advance(bool lastChance);

 private:
  Admitted decide(std::string_view frame, bool lastChance);

  UniqueFd socket_;
  HostSecret secret_;
  Clock::time_point deadline_;
  Hello hello_;
  FrameReader frames_;
  bool sent_ = false;
};

// Runs the host's side of a handshake to its end, waiting for it.
[[nodiscard]] Admitted admitGuest(UniqueFd socket, const HostSecret& secret, bool lastChance);
// Says hello with `status` (busy or closed) and closes the connection.
void turnAway(UniqueFd socket, HostStatus status);

enum class JoinFailure { none, busy, closed, wrongCode, wrongCodeClosed, otherVersion, noAnswer };
struct Joined {
  JoinFailure failure = JoinFailure::noAnswer;
  std::unique_ptr<PeerLink> link;  // when none failed
};
// Runs the guest's side of the handshake with `code`.
[[nodiscard]] Joined joinHost(UniqueFd socket, std::string_view code);

}  // namespace karomatik::net
