// What a client asks of the relay's WebSocket endpoint: to host a channel or to join one,
// named by a 128-bit id written as 32 lowercase hex digits ("/ws/host/ID", "/ws/join/ID").
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace karomatik::relay {

inline constexpr std::size_t kChannelIdBytes = 16;
using ChannelId = std::array<std::uint8_t, kChannelIdBytes>;

enum class Role : std::uint8_t { host, guest };

struct ChannelRequest {
  Role role = Role::host;
  ChannelId channel{};
  friend bool operator==(const ChannelRequest&, const ChannelRequest&) = default;
};

// The request that the target `target` of an upgrade names; nothing for any other target
// (a query, upper-case digits, a shorter or longer id, another path).
[[nodiscard]] std::optional<ChannelRequest> channelRequestOf(std::string_view target);
// The id as 32 lowercase hex digits.
[[nodiscard]] std::string channelText(const ChannelId& channel);
// The path a client of `role` asks for `channel` at.
[[nodiscard]] std::string channelPath(Role role, const ChannelId& channel);

}  // namespace karomatik::relay
