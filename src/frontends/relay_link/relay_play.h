// Hosting and joining a game through a relay from the terminal: the same game, handshake and
// messages as between two terminals over TCP, each side's connection carried by a bridge
// (relay_bridge.h). Each returns the program's exit status as net_play.h's do.
#pragma once

#include <optional>
#include <string>

#include "frontends/relay_link/relay_link.h"
#include "present/screen_style.h"

namespace karomatik::relay {

// Opens a channel of a fresh random id at the relay `relay` (as relayOf reads it), prints
// its link for "karomatik --join" and hosts the game in `style` there.
[[nodiscard]] int hostRelayGame(const RelayLink& relay, ScreenStyle style);
// Joins the game at `link` (which carries no code) with the code the user gives.
[[nodiscard]] int joinRelayGame(const RelayLink& link, std::optional<int> codeFd);

}  // namespace karomatik::relay
