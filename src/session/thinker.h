// Where the computer's thoughts run: at once, in the caller (the default, and every front end
// that cannot wait), or beside the screen on a front end's own thread, so that the screen and
// the keys never wait for them.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

namespace karomatik {

// A thought: the computer's search for one decision. It ends soon once `stop` becomes true.
using Thought = std::function<void(const std::atomic<bool>& stop)>;

class Thinker {
 public:
  Thinker() = default;
  Thinker(const Thinker&) = delete;
  Thinker& operator=(const Thinker&) = delete;
  virtual ~Thinker() = default;

  // Starts `thought`. Requires: the thought before it has ended (done()) or was cancelled.
  virtual void start(Thought thought) = 0;
  // Whether the thought started last has ended; true when none was started.
  [[nodiscard]] virtual bool done() = 0;
  // Asks the running thought to stop and waits until it has ended.
  virtual void cancel() = 0;

  // The longest a computer of `level` may think about one decision, so that a person never
  // waits long for it on a slow machine; nothing: as long as its search needs (a seeded game
  // then replays exactly however fast the machine is).
  [[nodiscard]] virtual std::optional<std::chrono::milliseconds> timeLimit(int level) const;
};

// Runs each thought at once, in start().
class ThinkAtOnce : public Thinker {
 public:
  void start(Thought thought) override;
  [[nodiscard]] bool done() override { return true; }
  void cancel() override {}
};

}  // namespace karomatik
