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

enum class Admission { accepted, wrongCode, failed };
struct Admitted {
  Admission admission = Admission::failed;
  std::unique_ptr<PeerLink> link;  // when accepted
};
// Runs the host's side of the handshake. A wrong proof is answered as such, and as the last
// one the host takes when `lastChance`; anything else malformed, late or of another version
// fails without an answer.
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
