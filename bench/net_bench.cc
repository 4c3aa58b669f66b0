// Network play over loopback, measured: a host and a guest, each the real binary on an 80x25
// pseudo-terminal of its own; the guest's player moves his cursor, and each step is timed
// from the key written to the guest's terminal until both terminals have drawn the new
// screen. Then the bytes one cursor step puts on the wire, from the game's own encoder: the
// guest's sealed key and the host's sealed screen update, each with its frame header; and
// the CPU time of one whole handshake, both sides in one thread, and the wall time of a whole
// join over loopback.
// Usage: net_bench KAROMATIK [STEPS]
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench_stats.h"
#include "console/keys.h"
#include "frontends/net/admission.h"
#include "frontends/net/frames.h"
#include "frontends/net/game_messages.h"
#include "frontends/net/handshake.h"
#include "frontends/net/host_seat.h"
#include "frontends/net/secure_stream.h"
#include "session/session.h"
#include "support/fake_console.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A terminal's answer ends once it has been quiet this long.
constexpr milliseconds kQuiet{40};

class Terminal {
 public:
  explicit Terminal(const std::vector<std::string>& command) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      std::vector<char*> argv;
      for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  ~Terminal() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(master_);
  }

  [[nodiscard]] int fd() const { return master_; }
  void write(std::string_view bytes) const {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("write to the terminal failed");
    }
  }
  // Reads what is there; false when the program closed its terminal.
  bool read(std::string& into) const {
    std::array<char, 65536> buffer{};
    const ssize_t got = ::read(master_, buffer.data(), buffer.size());
    if (got <= 0) return got < 0 && errno == EINTR;
    into.append(buffer.data(), static_cast<std::size_t>(got));
    return true;
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
};

// Reads both terminals until both have been quiet for kQuiet; gives, per terminal, when its
// last byte came (or `since` when none did) and appends what came to `seen`.
std::array<Clock::time_point, 2> drainBoth(const Terminal& a, const Terminal& b,
                                           Clock::time_point since,
                                           std::array<std::string, 2>& seen) {
  std::array<Clock::time_point, 2> last = {since, since};
  for (;;) {
    const Clock::time_point quietUntil = std::max(last[0], last[1]) + kQuiet;
    const auto wait = std::chrono::ceil<milliseconds>(quietUntil - Clock::now()).count();
    if (wait <= 0) return last;
    std::array<pollfd, 2> fds = {pollfd{a.fd(), POLLIN, 0}, pollfd{b.fd(), POLLIN, 0}};
    if (poll(fds.data(), fds.size(), static_cast<int>(wait)) <= 0) continue;
    for (std::size_t i = 0; i < 2; ++i) {
      if (fds[i].revents == 0) continue;
      if (!(i == 0 ? a : b).read(seen[i])) throw std::runtime_error("a program ended");
      last[i] = Clock::now();
    }
  }
}

// Reads `terminal` until `text` has come, up to five seconds.
std::string awaitText(const Terminal& terminal, std::string_view text) {
  std::string seen;
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
  while (seen.find(text) == std::string::npos) {
    if (Clock::now() > deadline) throw std::runtime_error("timed out waiting for the host");
    pollfd fd{terminal.fd(), POLLIN, 0};
    if (poll(&fd, 1, 100) > 0 && !terminal.read(seen)) throw std::runtime_error("host ended");
  }
  return seen;
}

void settle(const Terminal& host, const Terminal& guest) {
  std::array<std::string, 2> seen;
  (void)drainBoth(host, guest, Clock::now(), seen);
}

void measureLatency(const std::string& binary, int steps) {
  Terminal host({binary, "--host=127.0.0.1:0"});
  const std::string printed = awaitText(host, "Esc oder Strg+C");
  const auto lineAfter = [&printed](std::size_t at) {
    return printed.substr(at, printed.find_first_of("\r\n", at) - at);
  };
  const std::string address = lineAfter(printed.find("--join ") + 7);
  const std::size_t codeLine = printed.find("  ", printed.find("Code ein"));
  const std::string code = lineAfter(codeLine + 2);
  Terminal guest({binary, "--join", address});
  (void)awaitText(guest, "Code:");
  guest.write(code + "\r");
  settle(host, guest);
  // Title, both names, the target, player 1's first claim: then player 2, the guest, moves.
  for (const auto& [terminal, keys] :
       std::vector<std::pair<const Terminal*, std::string>>{{&guest, " "},
                                                            {&host, "A\r"},
                                                            {&guest, "B\r"},
                                                            {&host, "\r"},
                                                            {&host, "\r"},
                                                            {&guest, "n"}}) {
    terminal->write(keys);
    settle(host, guest);
  }
  std::vector<double> both;
  std::vector<double> hostOnly;
  std::vector<double> bytes;
  for (int i = 0; i < steps; ++i) {
    std::array<std::string, 2> seen;
    const Clock::time_point pressed = Clock::now();
    guest.write(i % 16 < 8 ? "\x1b[C" : "\x1b[D");
    const auto last = drainBoth(host, guest, pressed, seen);
    if (seen[0].empty() || seen[1].empty()) {
      std::fprintf(stderr, "step %d: a terminal drew nothing\n", i);
      continue;
    }
    const auto micros = [pressed](Clock::time_point t) {
      return static_cast<double>(
          std::chrono::duration_cast<std::chrono::microseconds>(t - pressed).count());
    };
    both.push_back(micros(std::max(last[0], last[1])));
    hostOnly.push_back(micros(last[0]));
    bytes.push_back(static_cast<double>(seen[1].size()));
  }
  const auto show = [](const char* what, const std::vector<double>& samples, double scale,
                       const char* unit) {
    const karomatik::bench::Summary s = karomatik::bench::summarize(samples);
    std::printf("| %s | %zu | %.1f %s | %.1f %s | %.1f %s |\n", what, s.count, s.median / scale,
                unit, s.p99 / scale, unit, s.worst / scale, unit);
  };
  std::printf("| figure | steps | median | p99 | worst |\n|---|---|---|---|---|\n");
  show("guest's cursor key to both terminals drawn", both, 1000, "ms");
  show("guest's cursor key to the host's terminal drawn", hostOnly, 1000, "ms");
  show("bytes the guest's terminal got per step", bytes, 1, "B");
}

// The bytes of one sealed message in its frame.
std::size_t onWire(std::string_view message) {
  karomatik::net::SecretKey key;
  karomatik::net::Sealer sealer(key);
  return karomatik::net::frameOf(sealer.seal(message)).size();
}

void measureWireBytes(int steps) {
  using namespace karomatik;
  testing::FakeConsole console;
  Session session(console);
  for (const std::string_view key : {std::string_view(" "), std::string_view("A"), keys::kEnter,
                                     std::string_view("B"), keys::kEnter, keys::kEnter}) {
    session.press(std::string(key));
  }
  std::vector<double> updates;
  const std::size_t keyBytes = onWire(net::keyMessage(keys::kRight));
  for (int i = 0; i < steps; ++i) {
    const TextScreen before = console.screen();
    session.press(std::string(i % 16 < 8 ? keys::kRight : keys::kLeft));
    updates.push_back(static_cast<double>(onWire(net::screenUpdate(&before, console.screen()))));
  }
  const karomatik::bench::Summary s = karomatik::bench::summarize(updates);
  std::printf("\n| on the wire per cursor step | bytes |\n|---|---|\n");
  std::printf("| guest to host: the key, sealed and framed | %zu |\n", keyBytes);
  std::printf(
      "| host to guest: the screen update, sealed and framed (median, worst) | %.0f, %.0f |\n",
      s.median, s.worst);
  std::printf("| host to guest: a whole screen, sealed and framed (after a join) | %zu |\n",
              onWire(net::screenUpdate(nullptr, console.screen())));
}

// The process's CPU time, in microseconds.
double cpuMicros() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Both sides of the handshake with the right code, from the host's hello to the guest's
// streams: the CPU a join costs the two machines together.
void measureHandshake(int runs) {
  using namespace karomatik::net;
  constexpr std::string_view kCode = "tanne-koffer-mond-regen-42";
  std::vector<double> micros;
  for (int i = 0; i < runs; ++i) {
    const double start = cpuMicros();
    HostHandshake host(kCode);
    GuestHandshake guest(kCode);
    const GuestHandshake::Reply reply = guest.takeHello(host.hello());
    if (!host.takeReply(reply.bytes) || !host.guestKnowsCode()) {
      throw std::runtime_error("the handshake failed");
    }
    SecureChannel channel;
    if (guest.takeAnswer(host.accept(channel)).failure != JoinFailure::none) {
      throw std::runtime_error("the host's answer failed");
    }
    micros.push_back(cpuMicros() - start);
  }
  const karomatik::bench::Summary s = karomatik::bench::summarize(micros);
  std::printf("\n| handshake | runs | median | p99 | worst |\n|---|---|---|---|---|\n");
  std::printf("| CPU of both sides, hello to both streams | %zu | %.2f ms | %.2f ms | %.2f ms |\n",
              s.count, s.median / 1000, s.p99 / 1000, s.worst / 1000);
}

// Whole joins over loopback TCP as the game makes them: the guest connects and runs his side
// on a thread of his own while the host's seat is served from its poll(), from the connect to
// the guest's streams.
void measureLoopbackJoin(int runs) {
  using namespace karomatik::net;
  constexpr std::string_view kCode = "tanne-koffer-mond-regen-42";
  HostSeat seat;
  seat.listeners = listenOn(Endpoint{"127.0.0.1", 0});
  std::vector<double> micros;
  for (int i = 0; i < runs; ++i) {
    seat.guests.releaseGuest();
    sendFromSeat(seat);
    seat.guests.setCode(kCode);
    const Clock::time_point start = Clock::now();
    JoinFailure failure = JoinFailure::noAnswer;
    std::thread guest([&seat, &failure, kCode] {
      std::optional<UniqueFd> socket =
          connectTo(seat.listeners.shown, Clock::now() + std::chrono::seconds(1));
      if (socket) failure = joinHost(*std::move(socket), kCode).failure;
    });
    while (!seat.guests.guestIn()) awaitAndServeSeat(seat, std::chrono::milliseconds(100));
    guest.join();
    if (failure != JoinFailure::none) throw std::runtime_error("a loopback join failed");
    micros.push_back(static_cast<double>(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count()));
  }
  const karomatik::bench::Summary s = karomatik::bench::summarize(micros);
  std::printf("| a join over loopback, wall time | %zu | %.2f ms | %.2f ms | %.2f ms |\n", s.count,
              s.median / 1000, s.p99 / 1000, s.worst / 1000);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: net_bench KAROMATIK [STEPS]\n");
    return 2;
  }
  const int steps = argc > 2 ? std::atoi(argv[2]) : 200;
  try {
    measureLatency(argv[1], steps);
    measureWireBytes(steps);
    measureHandshake(steps);
    measureLoopbackJoin(steps);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "net_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
