// A client's connection after its upgrade to WebSocket: it hosts or joins its channel, passes
// its binary frames to its partner unchanged and takes the partner's, within the relay's
// limits (frame size, bytes waiting for it, memory, idle and lifetime deadlines), each excess
// ending it with its own close code.
#pragma once

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <memory>

#include "frontends/relay/channel_request.h"
#include "frontends/relay/relay_state.h"

namespace karomatik::relay {

using UpgradeRequest = boost::beast::http::request<boost::beast::http::empty_body>;

// Answers the upgrade `request` on `stream` and runs the peer until its connection ends.
void runWebSocketPeer(boost::beast::tcp_stream stream, UpgradeRequest request,
                      const ChannelRequest& channel, RelayState& state,
                      std::unique_ptr<Admission> admission);
void runWebSocketPeer(boost::beast::ssl_stream<boost::beast::tcp_stream> stream,
                      UpgradeRequest request, const ChannelRequest& channel, RelayState& state,
                      std::unique_ptr<Admission> admission);

}  // namespace karomatik::relay
