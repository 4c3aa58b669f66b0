// The relay's settings: where it listens, what it serves, and the limits that keep one
// client, one address or many from taking more than their share. Read from the command line.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace karomatik::relay {

struct RelaySettings {
  std::string address = "127.0.0.1";  // loopback unless told otherwise
  unsigned short port = 7413;
  std::string site;         // the page's folder; empty: no files are served
  std::string relayOrigin;  // ws(s)://host:port the page connects to, when not its own origin
  // Origins of pages elsewhere that may open channels here, besides the relay's own page.
  std::vector<std::string> pageOrigins;
  std::string tlsCert;  // both or neither
  std::string tlsKey;
  std::string nats;  // URL of the NATS server that pairs across instances; empty: in memory

  std::size_t maxFrameBytes = 64 * 1024;    // a full screen update is below 16 KiB
  std::size_t maxQueuedBytes = 256 * 1024;  // waiting for a slow reader, per connection
  std::size_t maxMemoryBytes = 256 * 1024 * 1024;
  std::size_t connectionsPerAddress = 64;
  std::size_t channelsPerAddress = 16;
  std::chrono::seconds handshakeDeadline{10};
  std::chrono::seconds idleDeadline{60};
  std::chrono::seconds channelLifetime{6 * 3600};
};

// What the command line asked for: settings to run with, a text to print and exit with
// success (help), or one line saying what is wrong.
struct RunWith {
  RelaySettings settings;
};
struct PrintAndExit {
  std::string text;
};
struct BadArguments {
  std::string message;
};
using RelayCommand = std::variant<RunWith, PrintAndExit, BadArguments>;

[[nodiscard]] RelayCommand parseRelayArguments(const std::vector<std::string>& arguments);

}  // namespace karomatik::relay
