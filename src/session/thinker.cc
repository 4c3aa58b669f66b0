#include "session/thinker.h"

namespace karomatik {

std::optional<std::chrono::milliseconds> Thinker::timeLimit(int level) const {
  using std::chrono::milliseconds;
  return level >= 4 ? milliseconds(1000) : milliseconds(350);
}

void ThinkAtOnce::start(Thought thought) {
  const std::atomic<bool> never{false};
  thought(never);
}

}  // namespace karomatik
