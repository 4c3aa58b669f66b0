// The sockets of a network game: addresses as the command line gives them, the host's
// listeners, the guest's connection, and reads and writes that never wait past a deadline.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karomatik::net {

using Clock = std::chrono::steady_clock;

inline constexpr int kDefaultPort = 7412;

// An open file descriptor, closed when it goes.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();

  [[nodiscard]] int get() const { return fd_; }
  [[nodiscard]] bool valid() const { return fd_ >= 0; }
  int release();
  void reset();

 private:
  int fd_ = -1;
};

// "ADDRESS:PORT" split, the address without the brackets an IPv6 address is written in.
struct Endpoint {
  std::string address;
  int port = 0;
  friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

// Nothing unless `text` is ADDRESS:PORT (or [IPv6]:PORT) with a port from `lowestPort` to
// 65535 and an address of letters, digits, dots, colons and dashes.
[[nodiscard]] std::optional<Endpoint> parseEndpoint(std::string_view text, int lowestPort = 1);

// Listening sockets: on `endpoint`, or on 127.0.0.1 and ::1 at the default port when there is
// none. Throws std::runtime_error (one German line) when none can be opened.
struct Listeners {
  std::vector<UniqueFd> sockets;
  Endpoint shown;  // what the guest connects to; the port the system chose when asked for 0
};
[[nodiscard]] Listeners listenOn(const std::optional<Endpoint>& endpoint);

// A connection to `endpoint`, tried until `deadline`; nothing when it is refused or cannot
// be made. The socket does not block.
[[nodiscard]] std::optional<UniqueFd> connectTo(const Endpoint& endpoint,
                                                Clock::time_point deadline);
// The next connection waiting at `listener`, non-blocking; nothing when none waits.
[[nodiscard]] std::optional<UniqueFd> acceptFrom(int listener);

// Writes all of `bytes` to the non-blocking socket `fd`, waiting for room until `deadline`;
// false when the peer is gone or the time ran out. Never raises SIGPIPE.
[[nodiscard]] bool writeAll(int fd, std::string_view bytes, Clock::time_point deadline);
// Appends what the non-blocking socket `fd` has now to `into`, without waiting; false at the
// end of the stream or on an error.
[[nodiscard]] bool readWaiting(int fd, std::string& into);
// Waits until `fd` can be read or `deadline` passes; whether it can.
[[nodiscard]] bool waitReadable(int fd, Clock::time_point deadline);

}  // namespace karomatik::net
