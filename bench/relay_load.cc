// Load benchmark of the relay: N pairs at once (1,000 unless told), each a host and a guest
// playing a script of frames the sizes of the game's (screen updates one way, keys the other)
// at a pace well above two players'; prints the relay's memory and CPU per pair and the
// latency of a frame from one peer to the other (p50, p99, max). On one instance, or with
// --nats on two that pair through a NATS server, every host on the first and his guest on the
// second (the NATS server's memory and CPU then printed too). Run it, read it; it asserts
// nothing.
// Usage: relay_load [--pairs N] [--frames N] [--every-ms N] [--relay PATH] [--nats]
#include <algorithm>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "relay_live/relay_harness.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Clock = std::chrono::steady_clock;
using karomatik::relay_test::ChildProcess;
using karomatik::relay_test::NatsProcess;
using karomatik::relay_test::randomChannel;
using karomatik::relay_test::RelayProcess;

// A key and a cursor step's screen update, sealed and framed, and a whole screen as after a
// join, which the host sends every twentieth frame (sizes from bench/net_bench.cc).
constexpr std::size_t kKeyBytes = 24;
constexpr std::size_t kUpdateBytes = 48;
constexpr std::size_t kScreenBytes = 6027;
constexpr int kScreenEvery = 20;

struct Results {
  std::mutex lock;
  std::vector<double> latenciesMs;
  std::atomic<int> pairsReady{0};
  std::atomic<int> pairsDone{0};
  std::atomic<int> failures{0};
};

// One end of a pair: a WebSocket client that sends its part of the script and times what it
// receives by the send time written into each frame.
class Peer : public std::enable_shared_from_this<Peer> {
 public:
  Peer(asio::io_context& io, Results& results, std::size_t frameBytes, std::size_t screenBytes)
      : ws_(io),
        timer_(io),
        results_(results),
        frameBytes_(frameBytes),
        screenBytes_(screenBytes) {}

  void connect(unsigned short port, const std::string& path, std::function<void()> upgraded) {
    beast::get_lowest_layer(ws_).async_connect(
        asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port),
        [self = shared_from_this(), path, upgraded](beast::error_code error) {
          if (error) return self->fail();
          self->ws_.async_handshake("127.0.0.1", path, [self, upgraded](beast::error_code shaken) {
            if (shaken) return self->fail();
            self->ws_.binary(true);
            upgraded();
            self->read();
          });
        });
  }

  // Sends `count` frames, one every `every`, starting after `delay`; `done` when the last of
  // the partner's `expected` frames has come.
  void play(int count, std::chrono::milliseconds every, std::chrono::milliseconds delay,
            int expected, std::function<void()> done) {
    toSend_ = count;
    every_ = every;
    expected_ = expected;
    done_ = std::move(done);
    timer_.expires_after(delay);
    timer_.async_wait([self = shared_from_this()](beast::error_code error) {
      if (!error) self->sendNext();
    });
  }

  std::function<void(std::string_view)> onText;

 private:
  void sendNext() {
    if (toSend_-- <= 0) return;
    const bool screen = screenBytes_ != 0 && ++sent_ % kScreenEvery == 0;
    auto frame = std::make_shared<std::string>(screen ? screenBytes_ : frameBytes_, '\x5a');
    const auto now = Clock::now().time_since_epoch().count();
    std::memcpy(frame->data(), &now, sizeof now);
    ws_.async_write(asio::buffer(*frame),
                    [self = shared_from_this(), frame](beast::error_code error, std::size_t) {
                      if (error) return self->fail();
                      self->timer_.expires_after(self->every_);
                      self->timer_.async_wait([self](beast::error_code waited) {
                        if (!waited) self->sendNext();
                      });
                    });
  }

  void read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return;
      const auto arrived = Clock::now().time_since_epoch().count();
      const std::string bytes = beast::buffers_to_string(self->buffer_.data());
      self->buffer_.clear();
      if (self->ws_.got_text()) {
        if (self->onText) self->onText(bytes);
      } else if (bytes.size() >= sizeof(arrived)) {
        Clock::rep sent = 0;
        std::memcpy(&sent, bytes.data(), sizeof sent);
        {
          const std::lock_guard held(self->results_.lock);
          self->results_.latenciesMs.push_back(static_cast<double>(arrived - sent) / 1e6);
        }
        if (--self->expected_ == 0 && self->done_) self->done_();
      }
      self->read();
    });
  }

  void fail() { ++results_.failures; }

  websocket::stream<beast::tcp_stream> ws_;
  asio::steady_timer timer_;
  beast::flat_buffer buffer_;
  Results& results_;
  std::size_t frameBytes_;
  std::size_t screenBytes_;
  int sent_ = 0;
  int toSend_ = 0;
  int expected_ = 0;
  std::chrono::milliseconds every_{100};
  std::function<void()> done_;
};

struct Options {
  int pairs = 1000;
  int frames = 60;
  int everyMs = 250;
  std::string relay = "./karomatik-relay";
  bool nats = false;
};

Options optionsOf(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--nats") {
      options.nats = true;
      --i;
      continue;
    }
    if (i + 1 == argc) break;
    if (name == "--pairs") options.pairs = std::stoi(argv[i + 1]);
    if (name == "--frames") options.frames = std::stoi(argv[i + 1]);
    if (name == "--every-ms") options.everyMs = std::stoi(argv[i + 1]);
    if (name == "--relay") options.relay = argv[i + 1];
  }
  return options;
}

template <typename Condition>
bool waitFor(Condition condition, std::chrono::seconds limit) {
  const auto end = Clock::now() + limit;
  while (!condition()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

double percentile(std::vector<double>& values, double share) {
  if (values.empty()) return 0;
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = optionsOf(argc, argv);
  setenv("KAROMATIK_RELAY", options.relay.c_str(), 1);
  std::vector<std::string> settings{
      "--connections-per-address",         "0", "--channels-per-address", "0", "--max-memory-bytes",
      std::to_string(1024UL * 1024 * 1024)};
  std::unique_ptr<NatsProcess> nats;
  if (options.nats) {
    nats = std::make_unique<NatsProcess>();
    settings.insert(settings.end(), {"--nats", nats->url()});
  }
  std::vector<std::unique_ptr<RelayProcess>> relays;
  for (int i = 0; i < (options.nats ? 2 : 1); ++i) {
    relays.push_back(std::make_unique<RelayProcess>(settings));
  }
  const unsigned short hostPort = relays.front()->port();
  const unsigned short guestPort = relays.back()->port();
  // What the relay instances hold and have used, together.
  const auto residentKb = [&relays] {
    long kb = 0;
    for (const auto& relay : relays) kb += relay->process().residentKb();
    return kb;
  };
  const auto cpuSeconds = [&relays] {
    double seconds = 0;
    for (const auto& relay : relays) seconds += relay->process().cpuSeconds();
    return seconds;
  };
  const long startKb = residentKb();
  const long natsStartKb = nats ? nats->process().residentKb() : 0;

  constexpr int kThreads = 4;
  std::vector<std::unique_ptr<asio::io_context>> ios;
  for (int i = 0; i < kThreads; ++i) ios.push_back(std::make_unique<asio::io_context>(1));
  std::vector<std::shared_ptr<Peer>> hosts, guests;
  Results results;
  const auto every = std::chrono::milliseconds(options.everyMs);

  // Every pair connects (host first; the guest once the relay said the channel is open).
  for (int p = 0; p < options.pairs; ++p) {
    auto& io = *ios[static_cast<std::size_t>(p % kThreads)];
    auto host = std::make_shared<Peer>(io, results, kUpdateBytes, kScreenBytes);
    auto guest = std::make_shared<Peer>(io, results, kKeyBytes, 0);
    const auto channel = randomChannel();
    host->onText = [&results, guest, channel, guestPort](std::string_view word) {
      if (word == "open") guest->connect(guestPort, "/ws/join/" + channel, [] {});
      if (word == "guest") ++results.pairsReady;
    };
    host->connect(hostPort, "/ws/host/" + channel, [] {});
    hosts.push_back(host);
    guests.push_back(guest);
  }
  std::vector<std::thread> threads;
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> work;
  for (auto& io : ios) work.push_back(asio::make_work_guard(*io));
  for (auto& io : ios) threads.emplace_back([&io] { io->run(); });

  const bool ready =
      waitFor([&] { return results.pairsReady.load() + results.failures.load() >= options.pairs; },
              std::chrono::seconds(120));
  const long pairedKb = residentKb();
  const double cpuBefore = cpuSeconds();
  const double natsCpuBefore = nats ? nats->process().cpuSeconds() : 0;
  const auto playStart = Clock::now();

  // Each pair plays its script, the pairs' starts spread over one period.
  for (int p = 0; p < options.pairs; ++p) {
    const auto offset = std::chrono::milliseconds(options.everyMs * p / options.pairs);
    auto finished = [&results] { ++results.pairsDone; };
    auto doneBoth = std::make_shared<std::atomic<int>>(0);
    auto onBoth = [doneBoth, finished] {
      if (++*doneBoth == 2) finished();
    };
    const auto pair = static_cast<std::size_t>(p);
    asio::post(*ios[pair % kThreads], [&, pair, offset, onBoth] {
      hosts[pair]->play(options.frames, every, offset, options.frames, onBoth);
      guests[pair]->play(options.frames, every, offset + every / 2, options.frames, onBoth);
    });
  }
  const bool played =
      waitFor([&] { return results.pairsDone.load() >= options.pairs; }, std::chrono::seconds(600));
  const double seconds = std::chrono::duration<double>(Clock::now() - playStart).count();
  const double cpu = cpuSeconds() - cpuBefore;
  const long peakKb = residentKb();
  const double natsCpu = nats ? nats->process().cpuSeconds() - natsCpuBefore : 0;
  const long natsPeakKb = nats ? nats->process().residentKb() : 0;

  for (auto& io : ios) io->stop();
  for (auto& thread : threads) thread.join();

  std::vector<double> latencies;
  {
    const std::lock_guard held(results.lock);
    latencies = results.latenciesMs;
  }
  const double p50 = percentile(latencies, 0.50);
  const double p99 = percentile(latencies, 0.99);
  const double most = latencies.empty() ? 0 : *std::max_element(latencies.begin(), latencies.end());
  const double pairs = options.pairs;
  std::printf(
      "relay load: %d pairs%s%s, %d frames each way a pair, one every %d ms (%zu bytes "
      "one way, every %dth %zu; %zu bytes the other)\n",
      options.pairs, options.nats ? " across two instances through NATS" : "",
      ready ? "" : " (not all paired)", options.frames, options.everyMs, kUpdateBytes, kScreenEvery,
      kScreenBytes, kKeyBytes);
  std::printf("  frames timed: %zu of %d%s, failures: %d\n", latencies.size(),
              2 * options.frames * options.pairs, played ? "" : " (time ran out)",
              results.failures.load());
  std::printf("  latency peer to peer: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", p50, p99, most);
  std::printf(
      "  relay memory: %ld kB at start, %ld kB with all paired, %ld kB after play: "
      "%.1f kB a pair\n",
      startKb, pairedKb, peakKb, static_cast<double>(std::max(pairedKb, peakKb) - startKb) / pairs);
  std::printf(
      "  relay CPU: %.2f s over %.1f s of play (%.1f%% of one core): %.1f us a frame, "
      "%.3f ms a pair a second\n",
      cpu, seconds, 100 * cpu / seconds,
      1e6 * cpu / std::max<double>(1, static_cast<double>(latencies.size())),
      1e3 * cpu / seconds / pairs);
  if (nats) {
    std::printf(
        "  nats-server: %ld kB at start, %ld kB after play: %.1f kB a pair; CPU %.2f s "
        "(%.1f%% of one core): %.1f us a frame\n",
        natsStartKb, natsPeakKb, static_cast<double>(natsPeakKb - natsStartKb) / pairs, natsCpu,
        100 * natsCpu / seconds,
        1e6 * natsCpu / std::max<double>(1, static_cast<double>(latencies.size())));
  }
  return 0;
}
