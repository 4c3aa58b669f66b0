// Where the computer's thoughts run: at once, in the caller (the default, and every front end
// that cannot wait), or beside the screen on a front end's own thread, so that the screen and
// the keys never wait for them.
#pragma once

#include <atomic>
#include <functional>

#include "ai/computer_player.h"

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

  // Readies a computer player whose thoughts run here. By default it gives each level a
  // longest thought (350 ms for level 3, 1 s for 4), so that a person never waits long on a
  // slow machine; a thinker that sets none lets a seeded game replay exactly on any machine.
  virtual void prepare(ComputerPlayer& computer) const;
};

// Runs each thought at once, in start().
class ThinkAtOnce : public Thinker {
 public:
  void start(Thought thought) override;
  [[nodiscard]] bool done() override { return true; }
  void cancel() override {}
};

}  // namespace karomatik
