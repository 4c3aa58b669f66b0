// One end of a channel as the relay sees it: a connection on this instance or one on another,
// which takes the frames of its partner, hears when a guest comes or goes (the host), and
// is ended with a close code. Frames are the peers' sealed bytes, never read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "frontends/relay/memory_budget.h"

namespace karomatik::relay {

// The close codes the relay ends a connection with (RFC 6455's and its own, 4000 and up).
enum class CloseCode : std::uint16_t {
  normal = 1000,
  notBinary = 1003,    // a text frame: the relay carries binary frames only
  tooBig = 1009,       // a frame above the limit
  relayFull = 1013,    // no memory left for another connection or frame: try again later
  hostLeft = 4001,     // to the guest: the host's connection ended, or his game's for this guest
  channelFull = 4003,  // a guest where one is, or a host for a channel that has one
  unknownChannel = 4004,
  idle = 4008,            // no frame within the idle deadline
  channelExpired = 4010,  // the channel's lifetime is over
  slowReader = 4011,      // more waiting for this reader than the limit
  tooMany = 4029,         // the address holds as many channels as allowed
};

// What the relay tells a host in a text frame of its own: his channel is open (a guest may
// join from now on), a guest came, a guest went.
inline constexpr std::string_view kChannelOpen = "open";
inline constexpr std::string_view kGuestArrived = "guest";
inline constexpr std::string_view kGuestLeft = "left";
// What a host tells the relay in a text frame: his game ended its connection with the guest,
// who is to be ended too (the channel stays open for another).
inline constexpr std::string_view kDropGuest = "drop";

// A frame on its way from one peer to the other, counted in the relay's memory.
struct Frame {
  Frame(std::string frameBytes, MemoryBudget& budget)
      : bytes(std::move(frameBytes)), share(budget) {}
  std::string bytes;
  BudgetShare share;
};
using FramePtr = std::shared_ptr<const Frame>;

class ChannelPeer {
 public:
  virtual ~ChannelPeer() = default;
  // A frame of the partner's, to be sent on unchanged.
  virtual void deliver(const FramePtr& frame) = 0;
  // The host hears that a guest came (kGuestArrived) or went (kGuestLeft).
  virtual void announce(std::string_view event) = 0;
  // Ends the connection with `code`; the peer then leaves its channel.
  virtual void end(CloseCode code) = 0;
};

}  // namespace karomatik::relay
