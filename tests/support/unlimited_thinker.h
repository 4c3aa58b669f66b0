// A thinker for tests of games against the computer: thinks at once and as long as the search
// needs (no think-time limit), so that a seeded game replays on any machine, however loaded.
#pragma once

#include "session/thinker.h"

namespace karomatik::testing {

class ThinkAtOnceUnlimited : public ThinkAtOnce {
 public:
  void prepare(ComputerPlayer& /*computer*/) const override {}
};

}  // namespace karomatik::testing
