// The computer's thoughts on a thread of their own, so that the terminal keeps drawing and
// reading keys while the computer thinks (one thought at a time, each on a new thread).
#pragma once

#include <atomic>
#include <thread>

#include "session/thinker.h"

namespace karomatik {

class ThreadThinker : public Thinker {
 public:
  ThreadThinker() = default;
  ~ThreadThinker() override { cancel(); }

  void start(Thought thought) override;
  [[nodiscard]] bool done() override;
  void cancel() override;

 private:
  std::atomic<bool> stop_{false};
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

}  // namespace karomatik
