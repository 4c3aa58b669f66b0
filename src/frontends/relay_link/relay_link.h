// A game's link at a relay, as the host shows it and a guest opens it:
// "http://HOST:PORT/#CHANNEL" (or https), the channel's 32 hex digits in the fragment, which
// no browser sends to a server, followed there by "-CODE" when the link carries the join code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontends/relay/channel_request.h"

namespace karomatik::relay {

struct RelayLink {
  bool tls = false;  // https: the WebSocket is wss
  std::string host;  // a name or an address (IPv6 without its brackets)
  unsigned short port = 80;
  ChannelId channel{};
  std::string code;  // empty when the link carries none
};

// The link `text` names: http:// or https://, a host of letters, digits, dots, dashes (or an
// IPv6 address in brackets), an optional port, the path "/" and the fragment. Nothing for
// anything else; the code's form is the caller's to check.
[[nodiscard]] std::optional<RelayLink> relayLinkOf(std::string_view text);
// The link as text, with the code when `withCode`.
[[nodiscard]] std::string linkText(const RelayLink& link, bool withCode);
// The relay's address as a URL the host gives (http(s)://HOST[:PORT][/]) with `channel`.
[[nodiscard]] std::optional<RelayLink> relayOf(std::string_view url, const ChannelId& channel);

}  // namespace karomatik::relay
