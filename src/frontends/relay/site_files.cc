/*
 * Maps a request target to a file name by admitting what fits a narrow pattern, not by cleaning up
 * what does not, and supplies the headers that go with it. One table of endings decides both which
 * files may be served and the type they are sent as. Everything here works on text alone; whether
 * the file exists is left to the caller.
 */
#include "frontends/relay/site_files.h"

#include <algorithm>
#include <array>
#include <utility>

namespace karomatik::relay {
namespace {

// The count must match the entries: a spare one would have an empty ending, which every name ends
// with, and so admit all types.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kTypes{{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".ico", "image/x-icon"},
    {".txt", "text/plain; charset=utf-8"},
}};

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.';
}

// The search for ".." also refuses it inside a name, as in "a..b".
bool isPlainName(std::string_view part) {
  return !part.empty() && part.front() != '.' && part.find("..") == std::string_view::npos &&
         std::ranges::all_of(part, isNameCharacter);
}

std::optional<std::string_view> typeOf(std::string_view file) {
  for (const auto& [ending, type] : kTypes) {
    if (file.ends_with(ending)) return type;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> siteFileOf(std::string_view target) {
  target = target.substr(0, target.find('?'));
  if (!target.starts_with('/')) return std::nullopt;
  target.remove_prefix(1);
  if (target.empty()) return "index.html";
  std::string_view rest = target;
  while (true) {
    const auto slash = rest.find('/');
    // For the last part `slash` is npos and the whole rest is tested. "js/app.js" passes as "js"
    // and "app.js"; "js/" leaves an empty part and is refused.
    if (!isPlainName(rest.substr(0, slash))) return std::nullopt;
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  // Plain names with no listed ending, such as a folder's, stop here.
  if (!typeOf(target)) return std::nullopt;
  return std::string(target);
}

std::string_view contentTypeOf(std::string_view file) {
  return typeOf(file).value_or("application/octet-stream");
}

std::string contentSecurityPolicy(std::string_view relayOrigin) {
  std::string connect = "connect-src 'self'";
  // A further source is set apart by a space; with no relay origin the directive stays at 'self'.
  if (!relayOrigin.empty()) {
    connect += ' ';
    connect += relayOrigin;
  }
  return "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; worker-src 'self'; "
         "style-src 'self'; img-src 'self' data:; font-src 'self'; manifest-src 'self'; " +
         connect + "; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

}  // namespace karomatik::relay
