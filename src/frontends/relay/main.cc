// Entry point of karomatik-relay: reads the settings, listens, and relays until SIGINT or
// SIGTERM.
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "frontends/relay/nats_pairing.h"
#include "frontends/relay/relay_server.h"

namespace {

namespace relay = karomatik::relay;

// Returns once a signal has stopped the loop; a NATS connection that cannot be made throws out to
// main.
int runRelay(const relay::RelaySettings& settings) {
  boost::asio::io_context io(1);
  relay::RelayServer server(io, settings);
  // Declared after the server so that it is destroyed first: it refers to the server's state.
  std::unique_ptr<relay::NatsPairing> nats;
  if (!settings.nats.empty()) {
    nats = std::make_unique<relay::NatsPairing>(io, settings.nats, server.state());
    // Set before start, so the server has its pairing before it begins to serve.
    server.pairThrough(*nats);
  }
  server.start();
  boost::asio::signal_set stop(io, SIGINT, SIGTERM);
  // io.stop makes run return without working off the handlers still queued.
  stop.async_wait([&io](boost::system::error_code, int) { io.stop(); });
  const auto at = server.endpoint();
  std::fprintf(stderr, "karomatik-relay: lauscht auf %s://%s:%u/%s\n",
               server.tls() ? "https" : "http", at.address().to_string().c_str(), at.port(),
               settings.nats.empty() ? "" : " (paart über NATS)");
  io.run();
  return 0;
}

}  // namespace

// Exit codes: 0 after printing the requested text or a stop by signal, 2 for bad arguments, 1 when
// the relay fails with an exception.
int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const auto command = relay::parseRelayArguments(arguments);
  if (const auto* help = std::get_if<relay::PrintAndExit>(&command)) {
    std::fputs(help->text.c_str(), stdout);
    return 0;
  }
  if (const auto* bad = std::get_if<relay::BadArguments>(&command)) {
    std::fprintf(stderr, "%s\n", bad->message.c_str());
    return 2;
  }
  try {
    return runRelay(std::get<relay::RunWith>(command).settings);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "karomatik-relay: %s\n", error.what());
    return 1;
  }
}
