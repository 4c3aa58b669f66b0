// When a search of the computer has to end: a stop flag raised from outside and a longest
// think time, the clock read only every few playouts so that asking stays cheap.
#pragma once

#include <atomic>
#include <chrono>

namespace karomatik {

class ThinkLimit {
 public:
  using Clock = std::chrono::steady_clock;

  // `stop` nullptr: never stopped from outside; `limit` zero or less: no longest time.
  ThinkLimit(const std::atomic<bool>* stop, std::chrono::milliseconds limit)
      : stop_(stop),
        hasDeadline_(limit.count() > 0),
        deadline_(hasDeadline_ ? Clock::now() + limit : Clock::time_point{}) {}

  // Whether the search must end now. Once true, stays true.
  [[nodiscard]] bool reached() {
    if (reached_) return true;
    if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) reached_ = true;
    if (hasDeadline_ && ++sinceClock_ >= kPlayoutsPerClockRead) {
      sinceClock_ = 0;
      if (Clock::now() >= deadline_) reached_ = true;
    }
    return reached_;
  }

 private:
  static constexpr int kPlayoutsPerClockRead = 8;
  const std::atomic<bool>* stop_;
  bool hasDeadline_;
  Clock::time_point deadline_;
  int sinceClock_ = 0;
  bool reached_ = false;
};

}  // namespace karomatik
