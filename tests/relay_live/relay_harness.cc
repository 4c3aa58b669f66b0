#include "relay_live/relay_harness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace karomatik::relay_test {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::ip::tcp;

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string programOf(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  return value != nullptr ? value : fallback;
}

unsigned short freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

template <typename Condition>
bool waitFor(Condition condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
  static int started = 0;
  errorFile_ = std::filesystem::temp_directory_path() /
               ("relay-test-" + std::to_string(::getpid()) + "-" + std::to_string(++started));
  pid_ = ::fork();
  if (pid_ == 0) {
    const int errors = ::open(errorFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(errors, STDERR_FILENO);
    const int nothing = ::open("/dev/null", O_RDWR);
    ::dup2(nothing, STDIN_FILENO);
    ::dup2(nothing, STDOUT_FILENO);
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    if (!waitFor([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; },
                 std::chrono::seconds(5))) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
  }
  std::filesystem::remove(errorFile_);
}

std::string ChildProcess::errors() const {
  return readFile(errorFile_);
}

void ChildProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

long ChildProcess::residentKb() const {
  std::istringstream status(readFile("/proc/" + std::to_string(pid_) + "/status"));
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  }
  return -1;
}

int ChildProcess::openFiles() const {
  int count = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/fd")) {
    ++count;
  }
  return count;
}

double ChildProcess::cpuSeconds() const {
  const std::string stat = readFile("/proc/" + std::to_string(pid_) + "/stat");
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stod(field);
  }
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

RelayProcess::RelayProcess(const std::vector<std::string>& extra,
                           const std::vector<std::string>& wrapper)
    : process_([&] {
        std::vector<std::string> arguments = wrapper;
        arguments.insert(arguments.end(), {programOf("KAROMATIK_RELAY", "./karomatik-relay"),
                                           "--listen", "127.0.0.1:0"});
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return arguments;
      }()) {
  const std::string marker = "://127.0.0.1:";
  std::string errors;
  if (!waitFor(
          [&] {
            errors = process_.errors();
            return errors.find(marker) != std::string::npos;
          },
          std::chrono::seconds(10))) {
    throw std::runtime_error("relay did not start: " + errors);
  }
  port_ =
      static_cast<unsigned short>(std::stoi(errors.substr(errors.find(marker) + marker.size())));
}

NatsProcess::NatsProcess()
    : port_(freePort()),
      process_({programOf("KAROMATIK_NATS_SERVER", "/usr/sbin/nats-server"), "-a", "127.0.0.1",
                "-p", std::to_string(port_)}) {
  if (!waitFor(
          [&] {
            const int fd = rawConnect(port_);
            if (fd >= 0) ::close(fd);
            return fd >= 0;
          },
          std::chrono::seconds(10))) {
    throw std::runtime_error("nats-server did not start");
  }
}

std::string randomChannel() {
  std::random_device random;
  std::string text;
  constexpr std::string_view kHex = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) text += kHex[random() % 16];
  return text;
}

ChannelClient::ChannelClient(unsigned short port, const std::string& path,
                             const std::string& source, const std::string& origin)
    : ws_(io_) {
  if (!origin.empty()) {
    ws_.set_option(websocket::stream_base::decorator(
        [origin](websocket::request_type& request) { request.set("Origin", origin); }));
  }
  auto& socket = beast::get_lowest_layer(ws_).socket();
  socket.open(tcp::v4());
  socket.bind({asio::ip::make_address(source), 0});
  beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(10));
  beast::error_code failure = asio::error::timed_out;
  beast::get_lowest_layer(ws_).async_connect(
      tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), [&](beast::error_code error) {
        if (error) {
          failure = error;
          return;
        }
        ws_.async_handshake("127.0.0.1:" + std::to_string(port), path,
                            [&](beast::error_code shaken) { failure = shaken; });
      });
  io_.run();
  io_.restart();
  beast::get_lowest_layer(ws_).expires_never();
  if (failure) throw std::runtime_error("upgrade failed: " + failure.message());
  ws_.read_message_max(16 * 1024 * 1024);
}

void ChannelClient::sendBinary(const std::string& bytes) {
  send(bytes, false);
}
void ChannelClient::sendText(const std::string& bytes) {
  send(bytes, true);
}

void ChannelClient::send(const std::string& bytes, bool text) {
  ws_.text(text);
  bool written = false;
  beast::error_code failure;
  ws_.async_write(asio::buffer(bytes), [&](beast::error_code error, std::size_t) {
    written = true;
    failure = error;
  });
  if (!runUntil(written, std::chrono::seconds(30)) || failure) {
    throw std::runtime_error("write failed: " + failure.message());
  }
}

bool ChannelClient::runUntil(const bool& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done && std::chrono::steady_clock::now() < end) {
    io_.restart();
    io_.run_one_until(end);
  }
  return done;
}

Received ChannelClient::receive(std::chrono::milliseconds limit) {
  if (!reading_) {
    reading_ = true;
    readDone_ = false;
    buffer_.clear();
    ws_.async_read(buffer_, [this](beast::error_code error, std::size_t) {
      readDone_ = true;
      if (error) {
        received_ = {Received::Kind::closed, "", ws_.reason().code};
        return;
      }
      received_ = {ws_.got_text() ? Received::Kind::text : Received::Kind::binary,
                   beast::buffers_to_string(buffer_.data()), 0};
    });
  }
  if (!runUntil(readDone_, limit)) return {};
  // A closed connection stays closed: later reads give the same.
  if (received_.kind != Received::Kind::closed) reading_ = false;
  return received_;
}

void ChannelClient::close() {
  beast::error_code ignored;
  ws_.close(websocket::close_code::normal, ignored);
}

int rawConnect(unsigned short port, const std::string& source) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in from{};
  from.sin_family = AF_INET;
  ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool endsWithin(int fd, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) continue;
    char bytes[4096];
    const auto got = ::recv(fd, bytes, sizeof bytes, 0);
    if (got <= 0) return true;
  }
}

}  // namespace karomatik::relay_test
