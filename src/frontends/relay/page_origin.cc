/*
 * Reduces an Origin header to a lowercase scheme and authority, then looks for it among the
 * configured origins and compares it with the request's own Host. pageOriginOf checks and
 * normalises in one go, so origins stored from its result can be compared byte for byte. The
 * default port is ignored only against Host, not against the list.
 */
#include "frontends/relay/page_origin.h"

#include <algorithm>

namespace karomatik::relay {
namespace {

std::string lowercase(std::string_view text) {
  std::string lower(text);
  // Folds ASCII letters only, whatever the locale; other bytes stay as they are.
  std::ranges::transform(lower, lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lower;
}

bool isAuthorityCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' ||
         c == '[' || c == ']';
}

// `authority` without the port its scheme has by default.
std::string_view withoutDefaultPort(std::string_view authority, bool tls) {
  const std::string_view port = tls ? ":443" : ":80";
  if (authority.ends_with(port)) authority.remove_suffix(port.size());
  return authority;
}

}  // namespace

std::optional<std::string> pageOriginOf(std::string_view text) {
  std::string origin = lowercase(text);
  std::string_view authority = origin;
  if (authority.starts_with("https://")) {
    authority.remove_prefix(8);
  } else if (authority.starts_with("http://")) {
    authority.remove_prefix(7);
  } else {
    return std::nullopt;
  }
  // '/' and '@' are not in the set, so even a trailing slash refuses the text.
  if (authority.empty() || authority.front() == ':' ||
      !std::ranges::all_of(authority, isAuthorityCharacter)) {
    return std::nullopt;
  }
  return origin;
}

bool originAdmitted(std::optional<std::string_view> origin, std::string_view host,
                    const std::vector<std::string>& allowed) {
  if (!origin) return true;
  const auto page = pageOriginOf(*origin);
  if (!page) return false;
  if (std::ranges::find(allowed, *page) != allowed.end()) return true;
  // Host carries no scheme, so the page's scheme picks the default port for both sides: an https
  // page on "relay" matches Host "relay:443" but not "relay:80".
  const bool tls = page->starts_with("https://");
  const std::string_view authority = std::string_view(*page).substr(tls ? 8 : 7);
  const std::string ownHost = lowercase(host);
  return !ownHost.empty() && withoutDefaultPort(authority, tls) == withoutDefaultPort(ownHost, tls);
}

}  // namespace karomatik::relay
