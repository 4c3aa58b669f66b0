// The two ways into a network game from the command line: hosting one and joining one. Each
// returns the program's exit status, with its one line on stderr written after the terminal
// is restored.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "frontends/net/admission.h"
#include "frontends/net/socket.h"
#include "present/screen_style.h"

namespace karomatik::net {

// Where the host's guest joins once the host listens at the address given: what follows
// "karomatik --join" (by default that address; a relay's link when a bridge carries the game)
// and the link a browser opens instead, up to the code that ends it (none over TCP).
struct GuestRoute {
  std::string joinTarget;
  std::string pageLink;
};
// May throw std::runtime_error with one German line.
using JoinTarget = std::function<GuestRoute(const Endpoint& listening)>;

// Listens on `endpoint` (loopback when there is none), prints the line the guest types,
// waits for him and hosts the game in `style`.
[[nodiscard]] int hostNetworkGame(const std::optional<Endpoint>& endpoint, ScreenStyle style,
                                  const JoinTarget& joinTarget = {});
// Joins the game at `endpoint` with the code the user gives (joinCodeFromUser), reading it
// from `codeFd` when there is one.
[[nodiscard]] int joinNetworkGame(const Endpoint& endpoint, std::optional<int> codeFd);

// How a guest's game reaches its host once he gave the code, made only then (a relay's
// bridge), and its name in messages. `connect` may throw std::runtime_error with one German
// line.
struct JoinRoute {
  std::string shown;
  Connector connect;
};
[[nodiscard]] int joinNetworkGame(const JoinRoute& route, std::optional<int> codeFd);

// `endpoint` as the command line writes it, an IPv6 address in brackets.
[[nodiscard]] std::string endpointText(const Endpoint& endpoint);

}  // namespace karomatik::net
