// The page's static files as the relay serves them: which request targets name a file of the
// site folder (never one outside it), the type each is sent as, and the headers every answer
// carries (a Content-Security-Policy that admits the site's own files and its relay alone).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace karomatik::relay {

// The file that `target` names, relative to the site folder: "index.html" for "/", otherwise
// the path without its query, if each of its parts is a plain name (letters, digits, '-',
// '_' and single dots, not starting with a dot) and its type is one the site uses. Nothing for any
// other target: "..", percent escapes, backslashes, empty parts, hidden files.
[[nodiscard]] std::optional<std::string> siteFileOf(std::string_view target);
// The Content-Type that `file` (a name siteFileOf gave) is sent with.
[[nodiscard]] std::string_view contentTypeOf(std::string_view file);
// The Content-Security-Policy of every answer: scripts, styles, workers, fonts and images of
// the site's own origin only, WebAssembly compiled from them, and connections to the own
// origin and `relayOrigin` (ws:// or wss://, or empty when the own origin is all).
[[nodiscard]] std::string contentSecurityPolicy(std::string_view relayOrigin);

}  // namespace karomatik::relay
