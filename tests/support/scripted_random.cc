/*
 * Queues chosen random values ahead of a seeded fallback generator, so a test can fix the first
 * draws.
 */
#include "support/scripted_random.h"

#include <cassert>

namespace karomatik::testing {

void ScriptedRandom::script(std::initializer_list<double> values) {
  for (const double value : values) {
    assert(value >= 0.0 && value < 1.0);
    script_.push_back(value);
  }
}

void ScriptedRandom::scriptFields(const std::vector<Field>& fields) {
  for (const Field field : fields) {
    scriptDraw(field.col, kBoardSize);
    scriptDraw(field.row, kBoardSize);
  }
}

double ScriptedRandom::next() {
  ++draws_;
  if (nextScripted_ < script_.size()) return script_[nextScripted_++];
  return fallback_.next();
}

void ScriptedRandom::seed(std::uint32_t seed) {
  // List and index are reset together; a stale index would skip values scripted later. The draw
  // count carries on.
  script_.clear();
  nextScripted_ = 0;
  fallback_.seed(seed);
}

}  // namespace karomatik::testing
