/*
 * Seats hosts and guests by channel id and carries frames between the two seats. The entries hold
 * plain pointers that the registry does not own, so a peer has to leave before it is destroyed. A
 * guest's seat, or the whole entry, is cleared before the guest is ended, because end may call
 * back into leave, which then finds nothing left to do.
 */
#include "frontends/relay/channel_registry.h"

namespace karomatik::relay {

OpenResult ChannelRegistry::open(const ChannelId& channel, ChannelPeer& host,
                                 const std::string& address) {
  // Tested before the address is counted, so a refused second host adds nothing to hosted_.
  if (channels_.contains(channel)) return OpenResult::taken;
  if (!hosted_.add(address)) return OpenResult::tooMany;
  channels_.emplace(channel, Channel{&host, nullptr, address});
  return OpenResult::opened;
}

JoinResult ChannelRegistry::join(const ChannelId& channel, ChannelPeer& guest) {
  const auto at = channels_.find(channel);
  if (at == channels_.end()) return JoinResult::unknown;
  if (at->second.guest != nullptr) return JoinResult::full;
  at->second.guest = &guest;
  at->second.host->announce(kGuestArrived);
  return JoinResult::joined;
}

void ChannelRegistry::forward(const ChannelId& channel, const ChannelPeer& from,
                              const FramePtr& frame) {
  const auto at = channels_.find(channel);
  if (at == channels_.end()) return;
  auto& [host, guest, address] = at->second;
  // A sender in neither seat gets nullptr, and so does a host whose guest seat is empty; the frame
  // is then dropped.
  ChannelPeer* to = &from == host ? guest : &from == guest ? host : nullptr;
  if (to != nullptr) to->deliver(frame);
}

void ChannelRegistry::dropGuest(const ChannelId& channel, const ChannelPeer& host) {
  const auto at = channels_.find(channel);
  if (at == channels_.end() || at->second.host != &host || at->second.guest == nullptr) return;
  ChannelPeer* guest = at->second.guest;
  at->second.guest = nullptr;
  at->second.host->announce(kGuestLeft);
  guest->end(CloseCode::hostLeft);
}

void ChannelRegistry::leave(const ChannelId& channel, const ChannelPeer& peer) {
  const auto at = channels_.find(channel);
  if (at == channels_.end()) return;
  if (&peer == at->second.guest) {
    at->second.guest = nullptr;
    at->second.host->announce(kGuestLeft);
  } else if (&peer == at->second.host) {
    ChannelPeer* guest = at->second.guest;
    // The address is read from the entry, so this comes before the erase.
    hosted_.remove(at->second.address);
    channels_.erase(at);
    if (guest != nullptr) guest->end(CloseCode::hostLeft);
  }
}

}  // namespace karomatik::relay
