/*
 * Timed waits on a flag that, once set, is never cleared.
 */
#include "frontends/terminal/sink_pause.h"

namespace karomatik {

bool SinkPause::sleepUntil(std::chrono::steady_clock::time_point until) {
  std::unique_lock lock(mutex_);
  // The wait returns the flag's value, so the negation gives true only when time ran out first.
  return !changed_.wait_until(lock, until, [this] { return ended_; });
}

void SinkPause::end() {
  {
    const std::lock_guard lock(mutex_);
    ended_ = true;
  }
  changed_.notify_all();
}

bool SinkPause::ended() {
  const std::lock_guard lock(mutex_);
  return ended_;
}

}  // namespace karomatik
