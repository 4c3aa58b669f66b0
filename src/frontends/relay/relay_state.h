// What every connection of one relay instance shares: its settings, the memory budget, the
// counts per address, the channels, the pairing with other instances (when there are any)
// and the one admission each connection holds while it lives.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "frontends/relay/address_counts.h"
#include "frontends/relay/channel_registry.h"
#include "frontends/relay/memory_budget.h"
#include "frontends/relay/relay_settings.h"

namespace karomatik::relay {

// What a connection costs the relay before it holds any frame: the stream, its buffers and
// timers, rounded up from what the benchmark measures (docs/BENCHMARKS.md).
inline constexpr std::size_t kConnectionCost = 16 * 1024;

// Where a peer's frames go and who hears that it left: its channel on this instance or the
// instance that holds its channel.
class PeerRoute {
 public:
  virtual ~PeerRoute() = default;
  virtual void forward(const FramePtr& frame) = 0;
  virtual void leave() = 0;
};

// Pairing with the other instances of a relay behind one address (docs/ONLINE.md). Every
// answer comes on the relay's own thread; a peer gone by then is skipped.
class RemotePairing {
 public:
  virtual ~RemotePairing() = default;
  // Answers whether another instance hosts `channel`.
  virtual void askHosted(const ChannelId& channel, std::function<void(bool)> answer) = 0;
  // This instance hosts `channel` from now on, or no longer; `ready` once every instance can
  // find it.
  virtual void startHosting(const ChannelId& channel, std::function<void()> ready) = 0;
  virtual void stopHosting(const ChannelId& channel) = 0;
  // Seats `guest` in `channel` on the instance that hosts it; the route for its frames when
  // it joined, else the reason it did not.
  using JoinAnswer = std::function<void(std::unique_ptr<PeerRoute>, JoinResult)>;
  virtual void join(const ChannelId& channel, std::weak_ptr<ChannelPeer> guest,
                    JoinAnswer answer) = 0;
};

struct RelayState {
  explicit RelayState(RelaySettings relaySettings)
      : settings(std::move(relaySettings)),
        budget(settings.maxMemoryBytes),
        connections(settings.connectionsPerAddress),
        channels(settings.channelsPerAddress) {}

  RelaySettings settings;
  MemoryBudget budget;
  AddressCounts connections;
  ChannelRegistry channels;
  std::string securityPolicy;
  RemotePairing* remote = nullptr;
};

// A connection's place at the relay: one of its address's connections and its cost in the
// budget, both given back when it goes.
class Admission {
 public:
  // Nothing when the address holds its limit of connections or the budget is spent.
  [[nodiscard]] static std::unique_ptr<Admission> of(RelayState& state, std::string address) {
    if (!state.connections.add(address)) return nullptr;
    auto admission = std::unique_ptr<Admission>(new Admission(state, std::move(address)));
    if (!admission->cost_.resize(kConnectionCost)) return nullptr;
    return admission;
  }
  Admission(const Admission&) = delete;
  Admission& operator=(const Admission&) = delete;
  ~Admission() { state_.connections.remove(address_); }

  [[nodiscard]] const std::string& address() const { return address_; }

 private:
  Admission(RelayState& state, std::string address)
      : state_(state), address_(std::move(address)), cost_(state.budget) {}

  RelayState& state_;
  std::string address_;
  BudgetShare cost_;
};

}  // namespace karomatik::relay
