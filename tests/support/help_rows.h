// The help's keys as a test reads them: F1 pressed, the rows under the keys' heading taken,
// and the help closed again by the next key.
#pragma once

#include <string>

#include "console/keys.h"
#include "present/help_screen.h"
#include "session/session.h"
#include "support/fake_console.h"

namespace karomatik::testing {

// The four rows under the keys' heading of the help F1 shows over `session`'s screen, one a
// line; the help is closed afterwards. Requires: F1 opens the help there.
inline std::string helpKeyRows(Session& session, const FakeConsole& console) {
  (void)session.press(std::string(keys::kF1));
  std::string rows;
  for (int row = kHelpKeysRow + 1; row < kHelpKeysRow + 5; ++row) {
    rows += console.screen().rowText(row) + "\n";
  }
  (void)session.press(" ");
  return rows;
}

}  // namespace karomatik::testing
