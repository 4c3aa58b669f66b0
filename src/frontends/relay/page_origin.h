// Which pages may open the relay's channels. A browser names the page's origin in every
// WebSocket upgrade, so a page of a foreign site, which would open channels from its
// visitors' browsers, is refused; a client that names none (the terminal's bridge) is no
// browser, and a program could name any origin anyway.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karomatik::relay {

// The origin `text` ("http://" or "https://", a host and an optional port, nothing after)
// in lowercase; nothing for any other text ("null", a path, user info, spaces).
[[nodiscard]] std::optional<std::string> pageOriginOf(std::string_view text);
// Whether an upgrade whose Origin header is `origin` (nothing: none was sent) and whose Host
// header is `host` may open or join a channel: without an origin, with the relay's own (its
// host and port are the request's Host, also behind a proxy that passes Host on), or with
// one of `allowed` (as pageOriginOf writes them).
[[nodiscard]] bool originAdmitted(std::optional<std::string_view> origin, std::string_view host,
                                  const std::vector<std::string>& allowed);

}  // namespace karomatik::relay
