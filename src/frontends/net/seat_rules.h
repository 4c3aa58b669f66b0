// Which terminal may press a key now: the host's keys are player 1's, the guest's player 2's;
// title and result take either; during a game the other player's Esc still abandons it.
#pragma once

#include <string_view>

#include "session/session.h"

namespace karomatik::net {

enum class Side { host, guest };

// Whether a key `key` typed at `side` goes to `session` now. Requires: !session.finished().
[[nodiscard]] bool sideMayPress(const Session& session, Side side, std::string_view key);

}  // namespace karomatik::net
