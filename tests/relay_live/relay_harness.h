// What the relay's live tests and its load benchmark drive: a relay (or a NATS server) started
// as a process of its own on loopback, and WebSocket clients of the relay's channels.
#pragma once

#include <sys/types.h>

#include <boost/asio/io_context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace karomatik::relay_test {

// A program started with `arguments` whose stderr goes to a file, stopped (SIGTERM, then
// SIGKILL) when this goes.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& arguments);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  [[nodiscard]] pid_t pid() const { return pid_; }
  // What the program wrote to stderr so far.
  [[nodiscard]] std::string errors() const;
  // Kills it at once, as a crash would.
  void kill();
  // Resident memory now, from /proc (kB).
  [[nodiscard]] long residentKb() const;
  // Its open file descriptors now.
  [[nodiscard]] int openFiles() const;
  // CPU time used so far (user and system), in seconds.
  [[nodiscard]] double cpuSeconds() const;

 private:
  pid_t pid_ = -1;
  std::string errorFile_;
};

// A relay process on 127.0.0.1 at a port of the system's choice, with `extra` arguments,
// started through `wrapper` (a command and its arguments before the relay's) when given.
class RelayProcess {
 public:
  explicit RelayProcess(const std::vector<std::string>& extra = {},
                        const std::vector<std::string>& wrapper = {});
  [[nodiscard]] unsigned short port() const { return port_; }
  [[nodiscard]] ChildProcess& process() { return process_; }

 private:
  ChildProcess process_;
  unsigned short port_ = 0;
};

// A NATS server on 127.0.0.1 at a free port.
class NatsProcess {
 public:
  NatsProcess();
  [[nodiscard]] std::string url() const { return "nats://127.0.0.1:" + std::to_string(port_); }
  [[nodiscard]] ChildProcess& process() { return process_; }

 private:
  unsigned short port_;
  ChildProcess process_;
};

// A random channel id as the relay's paths write it.
[[nodiscard]] std::string randomChannel();

// What a read from the relay gave: a frame (binary or text), or the end of the connection
// with the close code the relay sent (0 when none), or nothing within the time.
struct Received {
  enum class Kind : std::uint8_t { binary, text, closed, timeout } kind = Kind::timeout;
  std::string bytes;
  unsigned closeCode = 0;
};

// A blocking WebSocket client of one channel, every wait bounded.
class ChannelClient {
 public:
  // Connects to `path` ("/ws/host/ID" or "/ws/join/ID") at `port`, from `source` (a loopback
  // address), as a page of `origin` when one is given. Throws when the upgrade fails.
  ChannelClient(unsigned short port, const std::string& path,
                const std::string& source = "127.0.0.1", const std::string& origin = "");
  void sendBinary(const std::string& bytes);
  void sendText(const std::string& bytes);
  // The next frame, or the close, within `limit`. A read that times out stays under way (and
  // answers the relay's pings while the next call waits), so nothing is lost.
  [[nodiscard]] Received receive(std::chrono::milliseconds limit = std::chrono::seconds(10));
  void close();
  // The connection's socket, for tests that stop reading from it.
  [[nodiscard]] int fd() { return ws_.next_layer().socket().native_handle(); }

 private:
  void send(const std::string& bytes, bool text);
  // Runs the client's work until `done` or `limit`; whether it was done.
  bool runUntil(const bool& done, std::chrono::milliseconds limit);

  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  Received received_;
  bool reading_ = false;
  bool readDone_ = false;
};

// A plain TCP connection to `port` from `source`, or -1 when it cannot be made.
[[nodiscard]] int rawConnect(unsigned short port, const std::string& source = "127.0.0.1");
// Whether the relay ended the raw connection `fd` (end of stream or reset) within `limit`.
[[nodiscard]] bool endsWithin(int fd, std::chrono::milliseconds limit);

}  // namespace karomatik::relay_test
