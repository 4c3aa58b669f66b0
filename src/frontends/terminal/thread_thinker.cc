/*
 * Two atomic flags link the caller to the thread: one asks a thought to stop, the other lets
 * done() poll without blocking on an unfinished one.
 */
#include "frontends/terminal/thread_thinker.h"

#include <cassert>
#include <utility>

namespace karomatik {

void ThreadThinker::start(Thought thought) {
  assert(!thread_.joinable());
  // Cleared before the thread exists, since a cancelled thought leaves stop_ set.
  stop_.store(false);
  ended_.store(false);
  thread_ = std::thread([this, thought = std::move(thought)] {
    thought(stop_);
    ended_.store(true, std::memory_order_release);
  });
}

bool ThreadThinker::done() {
  if (!thread_.joinable()) return true;
  if (!ended_.load(std::memory_order_acquire)) return false;
  thread_.join();
  return true;
}

void ThreadThinker::cancel() {
  if (!thread_.joinable()) return;
  stop_.store(true);
  thread_.join();
}

}  // namespace karomatik
