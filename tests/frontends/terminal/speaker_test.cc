#include "frontends/terminal/speaker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "frontends/terminal/silent_sink.h"

namespace karomatik {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// What a GatedSink saw; owned by the test, so it outlives the speaker that owns the sink.
struct SinkLog {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Tone> started;
  std::vector<Tone> played;
  std::size_t released = 0;  // how many tones may finish
  bool stopped = false;      // the speaker ended: the tone playing may finish at once
  int idles = 0;

  void release(std::size_t count) {
    const std::lock_guard lock(mutex);
    released += count;
    changed.notify_all();
  }
  void waitForStarted(std::size_t count) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return started.size() >= count; });
  }
};

// A sink whose tones finish only when the test releases them.
class GatedSink : public ToneSink {
 public:
  explicit GatedSink(SinkLog& log) : log_(log) {}
  void play(const Tone& tone) override {
    std::unique_lock lock(log_.mutex);
    log_.started.push_back(tone);
    log_.changed.notify_all();
    log_.changed.wait(lock, [&] { return log_.released > log_.played.size() || log_.stopped; });
    log_.played.push_back(tone);
  }
  void stop() override {
    const std::lock_guard lock(log_.mutex);
    log_.stopped = true;
    log_.changed.notify_all();
  }
  void idle() override {
    const std::lock_guard lock(log_.mutex);
    ++log_.idles;
  }

 private:
  SinkLog& log_;
};

Tone toneNumber(int i) {
  return Tone{100 + i, 1};
}

TEST(Speaker, PlaysTonesInOrderThenGoesIdle) {
  SinkLog log;
  log.release(1000);
  Speaker speaker(std::make_unique<GatedSink>(log));
  for (int i = 0; i < 5; ++i) speaker.playTone(toneNumber(i));
  speaker.waitUntilPlayed();
  const std::lock_guard lock(log.mutex);
  ASSERT_EQ(log.played.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(log.played[static_cast<std::size_t>(i)], toneNumber(i));
  EXPECT_GE(log.idles, 1);
}

TEST(Speaker, The33rdWaitingToneBlocksUntilOneFinishes) {
  SinkLog log;
  Speaker speaker(std::make_unique<GatedSink>(log));
  speaker.playTone(toneNumber(0));
  log.waitForStarted(1);
  // Tone 0 is playing; 32 more may wait without blocking the game.
  for (int i = 1; i <= 32; ++i) speaker.playTone(toneNumber(i));
  std::atomic<bool> returned{false};
  std::thread game([&] {
    speaker.playTone(toneNumber(33));
    returned = true;
  });
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(returned) << "playTone returned with 32 tones waiting";
  log.release(1);
  game.join();
  EXPECT_TRUE(returned);
  log.release(1000);
  speaker.waitUntilPlayed();
  const std::lock_guard lock(log.mutex);
  ASSERT_EQ(log.played.size(), 34u);
  for (int i = 0; i < 34; ++i) EXPECT_EQ(log.played[static_cast<std::size_t>(i)], toneNumber(i));
}

// A tone from outside never waits: with 32 waiting the next is dropped, and a tone queued
// once the player took one from the queue.
TEST(Speaker, AnOfferedToneIsDroppedWhenTheQueueIsFull) {
  SinkLog log;
  Speaker speaker(std::make_unique<GatedSink>(log));
  EXPECT_TRUE(speaker.offerTone(toneNumber(0)));
  log.waitForStarted(1);
  for (int i = 1; i <= 32; ++i) EXPECT_TRUE(speaker.offerTone(toneNumber(i)));
  EXPECT_FALSE(speaker.offerTone(toneNumber(33)));
  log.release(1);
  log.waitForStarted(2);
  EXPECT_TRUE(speaker.offerTone(toneNumber(34)));
  log.release(1000);
  speaker.waitUntilPlayed();
  const std::lock_guard lock(log.mutex);
  ASSERT_EQ(log.played.size(), 34u);
  EXPECT_EQ(log.played.back(), toneNumber(34));
}

// The end stops the sink, so the tone playing ends at once (this sink's would never end by
// itself), and drops the 32 still waiting.
TEST(Speaker, EndingCutsTheToneShortAndDropsTheTonesStillWaiting) {
  SinkLog log;
  {
    Speaker speaker(std::make_unique<GatedSink>(log));
    for (int i = 0; i < 33; ++i) speaker.playTone(toneNumber(i));
    log.waitForStarted(1);
  }
  const std::lock_guard lock(log.mutex);
  EXPECT_TRUE(log.stopped);
  EXPECT_EQ(log.started.size(), 1u);
}

TEST(Speaker, SilentTonesTakeTheirRealTimeUnlessTheSpeakerEnds) {
  {
    Speaker speaker(std::make_unique<SilentSink>());
    const auto start = SteadyClock::now();
    // Four tones of 0.2 s each.
    for (int i = 0; i < 4; ++i) speaker.playTone(Tone{800, 3.64});
    speaker.waitUntilPlayed();
    EXPECT_GE(SteadyClock::now() - start, 790ms);
  }
  // A minute's silent tone, cut short by the end: far less than its length passes.
  const auto start = SteadyClock::now();
  {
    Speaker speaker(std::make_unique<SilentSink>());
    speaker.playTone(Tone{440, 60 * kTicksPerSecond});
    EXPECT_FALSE(speaker.audible());  // waits until the player runs
  }
  EXPECT_LT(SteadyClock::now() - start, 30s);
}

// A sink that finds out slowly, in prepare(), whether it can be heard.
class SlowlyPreparedSink : public ToneSink {
 public:
  void prepare() override {
    std::this_thread::sleep_for(50ms);
    heard_ = true;
  }
  void play(const Tone&) override {}
  [[nodiscard]] bool audible() const override { return heard_.load(); }

 private:
  std::atomic<bool> heard_{false};
};

TEST(Speaker, AudibleWaitsForTheSinksPreparation) {
  // The sink's check runs on the player thread, off the start of the game; whoever asks
  // before it is done gets its answer, not a guess.
  Speaker speaker(std::make_unique<SlowlyPreparedSink>());
  EXPECT_TRUE(speaker.audible());
}

// What an OrderSink saw, in order: "prepare" and "play".
struct OrderLog {
  std::mutex mutex;
  std::vector<std::string> calls;
  std::vector<std::string> taken() {
    const std::lock_guard lock(mutex);
    return calls;
  }
};

class OrderSink : public ToneSink {
 public:
  explicit OrderSink(OrderLog& log) : log_(log) {}
  void prepare() override { record("prepare"); }
  void play(const Tone&) override { record("play"); }

 private:
  void record(const char* call) {
    const std::lock_guard lock(log_.mutex);
    log_.calls.emplace_back(call);
  }
  OrderLog& log_;
};

TEST(Speaker, PreparesTheSinkOnlyWithTheFirstTone) {
  // The sound card's check costs the start of the game time and memory: it waits until a
  // tone wants to be heard.
  OrderLog log;
  Speaker speaker(std::make_unique<OrderSink>(log));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(log.taken(), std::vector<std::string>{}) << "the sink was prepared before any tone";
  speaker.playTone(toneNumber(1));
  speaker.waitUntilPlayed();
  EXPECT_EQ(log.taken(), (std::vector<std::string>{"prepare", "play"}));
}

}  // namespace
}  // namespace karomatik
