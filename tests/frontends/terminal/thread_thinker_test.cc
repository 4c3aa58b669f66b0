// The computer's thoughts on their own thread: the caller goes on while one runs, a finished
// one is seen as done, and cancel stops one that would run on.
#include "frontends/terminal/thread_thinker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "session/session.h"
#include "support/checking_console.h"

namespace karomatik {
namespace {

TEST(ThreadThinker, RunsBesideTheCallerAndCancelStopsIt) {
  ThreadThinker thinker;
  EXPECT_TRUE(thinker.done());

  std::atomic<bool> mayEnd{false};
  int result = 0;
  thinker.start([&](const std::atomic<bool>& /*stop*/) {
    while (!mayEnd) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    result = 42;
  });
  EXPECT_FALSE(thinker.done());
  mayEnd = true;
  while (!thinker.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(result, 42);

  // A thought that only ends when asked to: cancel asks and waits for it.
  bool stopped = false;
  thinker.start([&](const std::atomic<bool>& stop) {
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stopped = true;
  });
  thinker.cancel();
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(thinker.done());
}

TEST(ThreadThinker, ADestroyedThinkerStopsItsThought) {
  std::atomic<bool> stopped{false};
  {
    ThreadThinker thinker;
    thinker.start([&](const std::atomic<bool>& stop) {
      while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      stopped = true;
    });
  }
  EXPECT_TRUE(stopped);
}

TEST(ThreadThinker, TheComputerPlaysAWholeGameAgainstItselfOnIt) {
  testing::CheckingConsole console;
  ThreadThinker thinker;
  PerPlayer<int> levels;
  levels[1] = 2;
  levels[2] = 3;
  Session session(console, {}, levels, &thinker);
  console.watch(session.game());
  int looks = 0;
  while (console.gamesDecided() < 1) {
    const auto delay = session.computerKeyDelay();
    ASSERT_TRUE(delay);
    (void)console.waitKeyFor(*delay);  // the checking console looks at each wait
    // While it thinks the front end only looks again, and the thought ends on its own.
    if (*delay == std::chrono::milliseconds(10)) {
      ++looks;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    session.pressComputerKey();
  }
  EXPECT_GT(looks, 0);
  EXPECT_EQ(testing::beepCount(console), 0);
}

}  // namespace
}  // namespace karomatik
