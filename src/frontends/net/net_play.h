// The two ways into a network game from the command line: hosting one and joining one. Each
// returns the program's exit status, with its one line on stderr written after the terminal
// is restored.
#pragma once

#include <optional>
#include <string>

#include "frontends/net/socket.h"
#include "present/screen_style.h"

namespace karomatik::net {

// Listens on `endpoint` (loopback when there is none), prints the line the guest types,
// waits for him and hosts the game in `style`.
[[nodiscard]] int hostNetworkGame(const std::optional<Endpoint>& endpoint, ScreenStyle style);
// Joins the game at `endpoint` with the code the user gives (joinCodeFromUser), reading it
// from `codeFd` when there is one.
[[nodiscard]] int joinNetworkGame(const Endpoint& endpoint, std::optional<int> codeFd);

// `endpoint` as the command line writes it, an IPv6 address in brackets.
[[nodiscard]] std::string endpointText(const Endpoint& endpoint);

}  // namespace karomatik::net
