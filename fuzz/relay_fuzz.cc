// Fuzz target: any request target a client could send the relay, read as a channel's
// WebSocket path and as a path of the site, and any Origin header of an upgrade. A channel
// path is taken only if it writes back the same; a site path only as a plain name inside the
// site folder; an origin only when it is the relay's own.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontends/relay/channel_request.h"
#include "frontends/relay/page_origin.h"
#include "frontends/relay/site_files.h"

namespace karomatik::relay {
namespace {

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "relay paths: %s\n", what);
  std::abort();
}

void readTarget(std::string_view target) {
  if (const auto request = channelRequestOf(target)) {
    if (channelPath(request->role, request->channel) != target) {
      finding("a channel path that does not write back the same");
    }
  }
  if (const auto file = siteFileOf(target)) {
    if (file->empty() || file->front() == '/' || file->find("..") != std::string::npos ||
        file->find("//") != std::string::npos) {
      finding("a site path that leaves the site folder");
    }
    const bool plain = std::ranges::all_of(*file, [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
             c == '-' || c == '_' || c == '.' || c == '/';
    });
    if (!plain) finding("a site path with a character outside plain names");
    if (contentTypeOf(*file) == "application/octet-stream") finding("a file of no known type");
  }
}

void readOrigin(std::string_view origin) {
  if (!originAdmitted(origin, "relay.example.org", {})) return;
  std::string lower(origin);
  std::ranges::transform(lower, lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  for (const char* own : {"http://relay.example.org", "https://relay.example.org",
                          "http://relay.example.org:80", "https://relay.example.org:443"}) {
    if (lower == own) return;
  }
  finding("a foreign origin taken for the relay's own");
}

}  // namespace
}  // namespace karomatik::relay

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  karomatik::relay::readTarget(text);
  karomatik::relay::readOrigin(text);
  return 0;
}
