// Pairing across relay instances through a NATS server: the instance that holds a channel's
// host answers on the channel's subject, and the frames of a pair split across two instances
// go on subjects of their own, each in the other instance's inbox. NATS only carries; what
// each instance admits stays under its own limits.
#pragma once

#include <nats/nats.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "frontends/relay/relay_state.h"

namespace karomatik::relay {

class NatsPairing : public RemotePairing {
 public:
  // Connects to the NATS server at `url`; throws std::runtime_error when it cannot.
  NatsPairing(boost::asio::io_context& io, const std::string& url, RelayState& state);
  ~NatsPairing() override;
  NatsPairing(const NatsPairing&) = delete;
  NatsPairing& operator=(const NatsPairing&) = delete;

  void askHosted(const ChannelId& channel, std::function<void(bool)> answer) override;
  void startHosting(const ChannelId& channel, std::function<void()> ready) override;
  void stopHosting(const ChannelId& channel) override;
  void join(const ChannelId& channel, std::weak_ptr<ChannelPeer> guest, JoinAnswer answer) override;

  // Publishes `payload` on `subject` (from the relay's thread).
  void publish(const std::string& subject, std::string_view payload);
  [[nodiscard]] const std::string& instance() const { return instance_; }
  // A guest here whose host is elsewhere, or a guest elsewhere seated here, is gone.
  void forgetGuestHere(const std::string& route) { guestsHere_.erase(route); }
  void forgetGuestThere(const std::string& route);

 private:
  class RemoteGuest;
  class RemoteHostRoute;
  struct Pending {
    std::function<void(std::optional<std::string>)> onReply;
    std::unique_ptr<boost::asio::steady_timer> timeout;
  };

  static void onMessage(natsConnection*, natsSubscription*, natsMsg* message, void* self);
  void request(const std::string& subject, std::string_view payload,
               std::function<void(std::optional<std::string>)> onReply);
  // Waits for a reply in this instance's inbox, or for the time to run out (nothing); the
  // inbox subject's tail it comes on.
  std::string awaitReply(std::function<void(std::optional<std::string>)> onReply);
  // Calls `done` once the NATS server has taken everything sent before.
  void afterServerHasSeen(std::function<void()> done);
  void takeInbox(const std::string& tail, std::string data, bool noResponders);
  void takeChannelRequest(const std::string& subject, const std::string& reply,
                          const std::string& data);
  void takeFrame(const std::string& route, bool towardsHost, const std::string& data);

  boost::asio::io_context& io_;
  RelayState& state_;
  std::string instance_;
  std::string inbox_;
  natsConnection* connection_ = nullptr;
  natsSubscription* inboxSubscription_ = nullptr;
  std::map<ChannelId, natsSubscription*> hosting_;
  std::map<std::string, Pending> pending_;
  std::map<std::string, std::weak_ptr<ChannelPeer>> guestsHere_;
  std::map<std::string, std::unique_ptr<RemoteGuest>> guestsThere_;
  unsigned long long next_ = 0;
};

}  // namespace karomatik::relay
