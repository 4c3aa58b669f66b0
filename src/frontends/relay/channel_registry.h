// The channels of this instance: each pairs one host with at most one guest at a time, passes
// their frames across and tells each side when the other goes. A guest may leave and another
// join (a rejoin); when the host goes, the channel goes with him.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "frontends/relay/address_counts.h"
#include "frontends/relay/channel_peer.h"
#include "frontends/relay/channel_request.h"

namespace karomatik::relay {

enum class OpenResult : std::uint8_t { opened, taken, tooMany };
enum class JoinResult : std::uint8_t { joined, unknown, full };

class ChannelRegistry {
 public:
  explicit ChannelRegistry(std::size_t channelsPerAddress) : hosted_(channelsPerAddress) {}

  // Opens `channel` with `host`, who connected from `address`.
  [[nodiscard]] OpenResult open(const ChannelId& channel, ChannelPeer& host,
                                const std::string& address);
  // Seats `guest` in `channel` and tells its host.
  [[nodiscard]] JoinResult join(const ChannelId& channel, ChannelPeer& guest);
  // Sends `frame` from `from` to its partner in `channel`, if there is one.
  void forward(const ChannelId& channel, const ChannelPeer& from, const FramePtr& frame);
  // The host `host` of `channel` is done with its guest: the seat is free (the host hears
  // kGuestLeft) and the guest is ended with hostLeft. Nothing when there is none.
  void dropGuest(const ChannelId& channel, const ChannelPeer& host);
  // `peer` is gone: a host's channel closes (its guest ended with hostLeft), a guest's host
  // hears that he left. Nothing when `peer` holds no place in `channel`.
  void leave(const ChannelId& channel, const ChannelPeer& peer);

  [[nodiscard]] bool hosts(const ChannelId& channel) const { return channels_.contains(channel); }
  [[nodiscard]] std::size_t size() const { return channels_.size(); }

 private:
  struct Channel {
    ChannelPeer* host = nullptr;
    ChannelPeer* guest = nullptr;
    std::string address;
  };
  std::map<ChannelId, Channel> channels_;
  AddressCounts hosted_;
};

}  // namespace karomatik::relay
