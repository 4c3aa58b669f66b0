/*
 * Caps thinking time, at 350 ms for every level below 4, and runs thoughts with a flag that stays
 * false.
 */
#include "session/thinker.h"

namespace karomatik {

void Thinker::prepare(ComputerPlayer& computer) const {
  using std::chrono::milliseconds;
  computer.limitThinkTime(computer.level() >= 4 ? milliseconds(1000) : milliseconds(350));
}

void ThinkAtOnce::start(Thought thought) {
  const std::atomic<bool> never{false};
  thought(never);
}

}  // namespace karomatik
