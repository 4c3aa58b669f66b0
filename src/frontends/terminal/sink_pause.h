// A sink's wait for its tone to have played that another thread can cut short: when the
// speaker ends, the tone playing ends at once instead of running its length.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace karomatik {

class SinkPause {
 public:
  // Waits until `until`, or less once end() was called; whether the wait ran its time.
  bool sleepUntil(std::chrono::steady_clock::time_point until);
  // Ends the wait under way and every later one at once. May be called from any thread.
  void end();
  [[nodiscard]] bool ended();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool ended_ = false;
};

}  // namespace karomatik
