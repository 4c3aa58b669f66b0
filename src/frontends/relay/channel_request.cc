/*
 * Turns an upgrade target into a role and a channel id, and writes both back as a path. The parser
 * takes just the spelling that the writer produces, so a channel has one path per role.
 */
#include "frontends/relay/channel_request.h"

namespace karomatik::relay {
namespace {

constexpr std::string_view kHostPrefix = "/ws/host/";
constexpr std::string_view kJoinPrefix = "/ws/join/";
constexpr std::string_view kHexDigits = "0123456789abcdef";

// Upper-case digits are not in kHexDigits and so give nothing.
std::optional<std::uint8_t> hexValue(char digit) {
  const auto at = kHexDigits.find(digit);
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<std::uint8_t>(at);
}

std::optional<ChannelId> channelOf(std::string_view text) {
  // Exactly 32 characters, which also keeps the indexing below in bounds; a trailing slash or
  // query fails here.
  if (text.size() != 2 * kChannelIdBytes) return std::nullopt;
  ChannelId channel{};
  for (std::size_t i = 0; i < kChannelIdBytes; ++i) {
    const auto high = hexValue(text[2 * i]);
    const auto low = hexValue(text[2 * i + 1]);
    if (!high || !low) return std::nullopt;
    // The first digit is the high half: "a7" gives 10 << 4 | 7 = 167, which channelText writes as
    // "a7" again.
    channel[i] = static_cast<std::uint8_t>(*high << 4U | *low);
  }
  return channel;
}

}  // namespace

std::optional<ChannelRequest> channelRequestOf(std::string_view target) {
  ChannelRequest request;
  if (target.starts_with(kHostPrefix)) {
    request.role = Role::host;
    target.remove_prefix(kHostPrefix.size());
  } else if (target.starts_with(kJoinPrefix)) {
    request.role = Role::guest;
    target.remove_prefix(kJoinPrefix.size());
  } else {
    return std::nullopt;
  }
  const auto channel = channelOf(target);
  if (!channel) return std::nullopt;
  request.channel = *channel;
  return request;
}

std::string channelText(const ChannelId& channel) {
  std::string text;
  text.reserve(2 * kChannelIdBytes);
  for (const auto byte : channel) {
    text += kHexDigits[byte >> 4U];
    text += kHexDigits[byte & 0xfU];
  }
  return text;
}

std::string channelPath(Role role, const ChannelId& channel) {
  return std::string(role == Role::host ? kHostPrefix : kJoinPrefix) + channelText(channel);
}

}  // namespace karomatik::relay
