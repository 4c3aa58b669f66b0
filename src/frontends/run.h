// The loop of a front end that can wait for keys (the terminal, the headless one of the
// tests): it takes each key the console gives and presses it into the session.
#pragma once

#include "console/console.h"
#include "session/session.h"

namespace karomatik {

// Presses the keys of `console` into `session` until the program ends.
void runSession(Session& session, Console& console);

// Runs a new session of the whole program on `console`, its screens in `style`, to its end.
void runKaromatik(Console& console, ScreenStyle style = {});

}  // namespace karomatik
