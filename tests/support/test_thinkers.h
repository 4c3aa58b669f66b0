// Thinkers for tests of games against the computer: one that thinks at once and as long as
// the search needs (no think-time limit), so that a seeded game replays on any machine,
// however loaded; and one that holds each thought until the test lets it run.
#pragma once

#include <atomic>
#include <utility>

#include "session/thinker.h"

namespace karomatik::testing {

class ThinkAtOnceUnlimited : public ThinkAtOnce {
 public:
  void prepare(ComputerPlayer& /*computer*/) const override {}
};

// Holds each thought until the test lets it run, as a thread would that is still thinking.
class HeldThinker : public Thinker {
 public:
  void start(Thought thought) override {
    thought_ = std::move(thought);
    ended_ = false;
  }
  [[nodiscard]] bool done() override { return ended_; }
  void cancel() override {
    if (!ended_) ++cancelled_;
    thought_ = nullptr;
    ended_ = true;
  }
  void finish() {
    const std::atomic<bool> goOn{false};
    thought_(goOn);
    ended_ = true;
  }
  [[nodiscard]] bool thinking() const { return !ended_; }
  [[nodiscard]] int cancelled() const { return cancelled_; }

 private:
  Thought thought_;
  bool ended_ = true;
  int cancelled_ = 0;
};

}  // namespace karomatik::testing
