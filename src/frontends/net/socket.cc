/*
 * Turns endpoints into non-blocking TCP sockets and moves bytes over them. The host's side runs
 * from listenOn, which resolves each place and opens a listener there, to acceptFrom; the guest's
 * side is connectTo. A new socket goes into a UniqueFd, so an early return or a skipped address
 * closes it. Waits are polls against a fixed point in time, so polling again uses only what is
 * left. writeAll and readWaiting need the non-blocking flag set here, since they take EAGAIN as
 * the sign to wait or stop.
 */
#include "frontends/net/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <memory>
#include <stdexcept>

namespace karomatik::net {
namespace {

constexpr int kBacklog = 4;

// Rounds up, so 0.3 ms left polls for 1 ms instead of spinning on 0; a deadline already past gives
// 0, because a negative timeout makes poll wait without end.
int millisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<long long>(left.count(), 0));
}

void makeNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) (void)fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  (void)fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Keys and screens are small and wanted at once.
void sendAtOnce(int fd) {
  const int on = 1;
  (void)setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Owns the list getaddrinfo allocates; a copy would free it twice.
struct AddressList {
  addrinfo* first = nullptr;
  AddressList(const AddressList&) = delete;
  AddressList& operator=(const AddressList&) = delete;
  AddressList() = default;
  ~AddressList() {
    if (first != nullptr) freeaddrinfo(first);
  }
};

// The addresses `endpoint` names; empty when it names none. Only numbers and names the
// resolver knows are used: nothing of it reaches a shell or a path.
bool resolve(const Endpoint& endpoint, bool passive, AddressList& list) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV | (passive ? AI_PASSIVE : 0);
  const std::string port = std::to_string(endpoint.port);
  return getaddrinfo(endpoint.address.c_str(), port.c_str(), &hints, &list.first) == 0;
}

std::optional<UniqueFd> listenAt(const addrinfo& address) {
  UniqueFd fd(socket(address.ai_family, address.ai_socktype, address.ai_protocol));
  if (!fd.valid()) return std::nullopt;
  const int on = 1;
  (void)setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // Keeps an IPv6 listener off IPv4, so one on :: leaves the same port free for an IPv4 socket.
  if (address.ai_family == AF_INET6) {
    (void)setsockopt(fd.get(), IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
  }
  if (bind(fd.get(), address.ai_addr, address.ai_addrlen) != 0) return std::nullopt;
  if (listen(fd.get(), kBacklog) != 0) return std::nullopt;
  makeNonBlocking(fd.get());
  return fd;
}

// Asks the system, because a bind to port 0 gets a port of its choosing; 0 means the question
// failed.
int boundPort(int fd) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  if (address.ss_family == AF_INET) {
    return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
  }
  return ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
}

bool addressCharacter(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
         ch == '.' || ch == ':' || ch == '-';
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // Without this test a self-move would close the descriptor and keep -1.
  if (this != &other) {
    reset();
    fd_ = other.release();
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  reset();
}

int UniqueFd::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void UniqueFd::reset() {
  if (fd_ >= 0) (void)close(fd_);
  fd_ = -1;
}

std::optional<Endpoint> parseEndpoint(std::string_view text, int lowestPort) {
  // The last colon splits: "[::1]:7412" gives "[::1]" and "7412", while "::1:7412" gives "::1",
  // refused below for its missing brackets.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  std::string_view address = text.substr(0, colon);
  const std::string_view port = text.substr(colon + 1);
  if (address.front() == '[') {
    if (address.size() < 3 || address.back() != ']') return std::nullopt;
    address = address.substr(1, address.size() - 2);
  } else if (address.find(':') != std::string_view::npos) {
    return std::nullopt;  // an IPv6 address needs its brackets
  }
  // Text from inside brackets passes here too, so "[a]b]:80" fails on the inner bracket.
  if (address.size() > 253 || !std::all_of(address.begin(), address.end(), addressCharacter)) {
    return std::nullopt;
  }
  int number = -1;
  // from_chars stops at the first character that is no digit: "80x" reads as 80 with `end` before
  // the x, hence the comparison with the port's end. "70000" parses whole and falls to the range
  // check.
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
  if (port.empty() || port.size() > 5 || error != std::errc{} || end != port.data() + port.size() ||
      number < lowestPort || number > 65535) {
    return std::nullopt;
  }
  return Endpoint{std::string(address), number};
}

Listeners listenOn(const std::optional<Endpoint>& endpoint) {
  Listeners listeners;
  const std::vector<Endpoint> wanted =
      endpoint ? std::vector<Endpoint>{*endpoint}
               : std::vector<Endpoint>{{"127.0.0.1", kDefaultPort}, {"::1", kDefaultPort}};
  for (const Endpoint& place : wanted) {
    AddressList list;
    if (!resolve(place, true, list)) continue;
    for (const addrinfo* address = list.first; address != nullptr; address = address->ai_next) {
      std::optional<UniqueFd> fd = listenAt(*address);
      if (!fd) continue;
      // The first socket opened decides what is shown, with its real port even if 0 was asked for.
      if (listeners.sockets.empty()) listeners.shown = {place.address, boundPort(fd->get())};
      listeners.sockets.push_back(*std::move(fd));
      break;
    }
  }
  if (listeners.sockets.empty()) {
    const Endpoint shown = endpoint.value_or(Endpoint{"127.0.0.1", kDefaultPort});
    throw std::runtime_error("kann auf " + shown.address + ":" + std::to_string(shown.port) +
                             " nicht lauschen (Adresse belegt oder nicht auf diesem Rechner);"
                             " einen anderen Port wählt --host=ADRESSE:PORT");
  }
  return listeners;
}

std::optional<UniqueFd> connectTo(const Endpoint& endpoint, Clock::time_point deadline) {
  AddressList list;
  if (!resolve(endpoint, false, list)) return std::nullopt;
  for (const addrinfo* address = list.first; address != nullptr; address = address->ai_next) {
    UniqueFd fd(socket(address->ai_family, address->ai_socktype, address->ai_protocol));
    if (!fd.valid()) continue;
    makeNonBlocking(fd.get());
    if (connect(fd.get(), address->ai_addr, address->ai_addrlen) != 0) {
      // A non-blocking connect normally reports EINPROGRESS. Room to write then means only that
      // the attempt has ended, so SO_ERROR has to tell success from refusal. The deadline is
      // shared: time spent on one address is gone for the next.
      if (errno != EINPROGRESS) continue;
      pollfd out{fd.get(), POLLOUT, 0};
      if (poll(&out, 1, millisecondsUntil(deadline)) <= 0) continue;
      int error = 0;
      socklen_t length = sizeof error;
      if (getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) continue;
    }
    sendAtOnce(fd.get());
    return fd;
  }
  return std::nullopt;
}

std::optional<UniqueFd> acceptFrom(int listener) {
  const int fd = accept(listener, nullptr, nullptr);
  if (fd < 0) return std::nullopt;
  // On Linux an accepted socket does not inherit the listener's non-blocking flag.
  makeNonBlocking(fd);
  sendAtOnce(fd);
  return UniqueFd(fd);
}

// send may take only part: of 10 bytes with 6 taken, the last 4 go round again. After false some
// bytes may already be out, so the same frame cannot simply be repeated on this connection.
bool writeAll(int fd, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{fd, POLLOUT, 0};
      if (poll(&out, 1, millisecondsUntil(deadline)) <= 0) return false;
      continue;
    }
    return false;
  }
  return true;
}

// Bytes read before the stream ended stay in `into` although the result is false. The limit of 4 *
// 8192 = 32768 counts what `into` held on entry too.
bool readWaiting(int fd, std::string& into) {
  std::array<char, 8192> bytes{};
  for (;;) {
    const ssize_t got = recv(fd, bytes.data(), bytes.size(), 0);
    if (got > 0) {
      into.append(bytes.data(), static_cast<std::size_t>(got));
      // A peer that keeps sending is cut off after a few frames' worth: the frames are
      // judged between reads.
      if (into.size() >= 4 * bytes.size()) return true;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // An empty socket is the normal way out and gives true; 0 from recv is the peer's orderly end
    // and gives false.
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

bool waitReadable(int fd, Clock::time_point deadline) {
  for (;;) {
    pollfd in{fd, POLLIN, 0};
    const int ready = poll(&in, 1, millisecondsUntil(deadline));
    if (ready < 0 && errno == EINTR) continue;
    // poll also reports a hangup or an error as ready, which the next read then finds.
    return ready > 0;
  }
}

}  // namespace karomatik::net
