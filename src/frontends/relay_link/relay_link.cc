/*
 * Converts between a relay link's text and a RelayLink. Both parsers start with originOf, which
 * cuts scheme, host and port off the view it is given, so each then judges only what is left:
 * relayLinkOf requires a fragment with the channel, relayOf at most a single slash. Anything
 * malformed gives nullopt rather than a partly filled link.
 */
#include "frontends/relay_link/relay_link.h"

#include <algorithm>
#include <charconv>

namespace karomatik::relay {
namespace {

// Also keeps out '@', so an address with user information is refused.
bool isHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-';
}

bool isAddress6Character(char c) {
  return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == ':' ||
         c == '.';
}

// Scheme, host and port of `text` up to its path; the rest of `text` (from the path on) is
// left in `text`.
std::optional<RelayLink> originOf(std::string_view& text) {
  RelayLink link;
  if (text.starts_with("https://")) {
    link.tls = true;
    link.port = 443;
    text.remove_prefix(8);
  } else if (text.starts_with("http://")) {
    text.remove_prefix(7);
  } else {
    return std::nullopt;
  }
  // Without a slash, find gives npos and the minimum is the whole length, which leaves `text`
  // empty.
  const auto end = std::min(text.find('/'), text.size());
  std::string_view authority = text.substr(0, end);
  text.remove_prefix(end);
  std::string_view port;
  // Brackets are handled first because the address has colons of its own: "[::1]:8080" gives host
  // "::1" and leaves ":8080".
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    link.host = std::string(authority.substr(1, close - 1));
    if (link.host.empty() || !std::ranges::all_of(link.host, isAddress6Character)) {
      return std::nullopt;
    }
    authority.remove_prefix(close + 1);
    if (!authority.empty() && !authority.starts_with(':')) return std::nullopt;
    if (!authority.empty()) port = authority.substr(1);
  } else {
    const auto colon = authority.find(':');
    link.host = std::string(authority.substr(0, colon));
    if (link.host.empty() || !std::ranges::all_of(link.host, isHostCharacter)) return std::nullopt;
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
  }
  // The second test catches "host:", whose empty port then fails in from_chars instead of passing
  // as the default.
  if (!port.empty() || authority.ends_with(':')) {
    unsigned value = 0;
    const auto [at, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The end check refuses "80x", where parsing stops at the x.
    if (error != std::errc() || at != port.data() + port.size() || value == 0 || value > 65535) {
      return std::nullopt;
    }
    link.port = static_cast<unsigned short>(value);
  }
  return link;
}

}  // namespace

std::optional<RelayLink> relayLinkOf(std::string_view text) {
  auto link = originOf(text);
  if (!link || !text.starts_with("/#")) return std::nullopt;
  text.remove_prefix(2);
  // Removing 32 characters below relies on a shorter id being refused here.
  const auto request = channelRequestOf("/ws/join/" + std::string(text.substr(0, 32)));
  if (!request) return std::nullopt;
  link->channel = request->channel;
  text.remove_prefix(32);
  if (text.empty()) return link;
  // A dash with no code after it is refused.
  if (!text.starts_with('-') || text.size() == 1) return std::nullopt;
  link->code = std::string(text.substr(1));
  return link;
}

std::optional<RelayLink> relayOf(std::string_view url, const ChannelId& channel) {
  auto link = originOf(url);
  if (!link || (!url.empty() && url != "/")) return std::nullopt;
  link->channel = channel;
  return link;
}

std::string linkText(const RelayLink& link, bool withCode) {
  // Only an IPv6 host can contain a colon, so it gets its brackets back.
  const bool v6 = link.host.find(':') != std::string::npos;
  std::string text = link.tls ? "https://" : "http://";
  text += v6 ? "[" + link.host + "]" : link.host;
  // The scheme's default port is left out, but http on 443 is written as ":443".
  if (link.port != (link.tls ? 443 : 80)) text += ":" + std::to_string(link.port);
  text += "/#" + channelText(link.channel);
  if (withCode && !link.code.empty()) text += "-" + link.code;
  return text;
}

}  // namespace karomatik::relay
