// The relay's memory for connections and the frames they hold, counted against one limit:
// what would pass it is refused, so the relay never grows past its setting.
#pragma once

#include <cstddef>

namespace karomatik::relay {

class MemoryBudget {
 public:
  explicit MemoryBudget(std::size_t limit) : limit_(limit) {}

  // Counts `bytes` as taken if they fit under the limit; whether they did.
  [[nodiscard]] bool take(std::size_t bytes) {
    if (bytes > limit_ - used_) return false;
    used_ += bytes;
    return true;
  }
  // Gives back bytes taken before.
  void give(std::size_t bytes) { used_ -= bytes < used_ ? bytes : used_; }
  [[nodiscard]] std::size_t used() const { return used_; }

 private:
  std::size_t limit_;
  std::size_t used_ = 0;
};

// Bytes taken from a budget for as long as the holder lives (or until it takes a new amount).
class BudgetShare {
 public:
  explicit BudgetShare(MemoryBudget& budget) : budget_(&budget) {}
  BudgetShare(const BudgetShare&) = delete;
  BudgetShare& operator=(const BudgetShare&) = delete;
  ~BudgetShare() { budget_->give(held_); }

  // Holds `bytes` instead of what it held; false (holding what it held) when they do not fit.
  [[nodiscard]] bool resize(std::size_t bytes) {
    if (bytes > held_ && !budget_->take(bytes - held_)) return false;
    if (bytes < held_) budget_->give(held_ - bytes);
    held_ = bytes;
    return true;
  }
  [[nodiscard]] std::size_t held() const { return held_; }

 private:
  MemoryBudget* budget_;
  std::size_t held_ = 0;
};

}  // namespace karomatik::relay
