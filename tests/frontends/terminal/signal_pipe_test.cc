/*
 * Raises real signals in the test process and checks that SignalPipe turns them into readable
 * numbers while it lives and restores the earlier handler when it ends.
 */
#include "frontends/terminal/signal_pipe.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>
#include <vector>

namespace karomatik {
namespace {

volatile sig_atomic_t gOutsideHandlerCalls = 0;

void countOutsideHandlerCall(int) {
  gOutsideHandlerCalls = gOutsideHandlerCalls + 1;
}

bool readable(int fd) {
  // The timeout of 0 makes poll answer at once instead of waiting for a signal.
  pollfd watched{fd, POLLIN, 0};
  return poll(&watched, 1, 0) == 1;
}

TEST(SignalPipe, CaughtSignalsWaitOnThePipeInOrder) {
  SignalPipe pipe(nullptr);
  EXPECT_FALSE(readable(pipe.fd()));
  // SIGTERM would end the test run if it were not caught.
  std::raise(SIGWINCH);
  std::raise(SIGTERM);
  std::raise(SIGINT);
  EXPECT_TRUE(readable(pipe.fd()));
  EXPECT_EQ(pipe.takeSignals(), (std::vector<int>{SIGWINCH, SIGTERM, SIGINT}));
  EXPECT_FALSE(readable(pipe.fd()));
  EXPECT_TRUE(pipe.takeSignals().empty());
}

TEST(SignalPipe, GivesTheSignalsBackWhenItEnds) {
  // The handler must be in place before the pipe is made, so that there is one to restore.
  const auto previous = std::signal(SIGWINCH, countOutsideHandlerCall);
  gOutsideHandlerCalls = 0;
  {
    SignalPipe pipe(nullptr);
    std::raise(SIGWINCH);
    EXPECT_EQ(gOutsideHandlerCalls, 0);
  }
  std::raise(SIGWINCH);
  EXPECT_EQ(gOutsideHandlerCalls, 1);
  std::signal(SIGWINCH, previous);
}

}  // namespace
}  // namespace karomatik
