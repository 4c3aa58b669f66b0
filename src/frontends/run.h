// The loop of a front end that can wait for keys (the terminal, the headless one of the
// tests): it takes each key the console gives and presses it into the session, and the
// computer's keys when they are due.
#pragma once

#include "console/waiting_console.h"
#include "session/session.h"

namespace karomatik {

// Presses the keys of `console`, and the computer's in their time, into `session` until the
// program ends.
void runSession(Session& session, WaitingConsole& console);

// Runs a new session of the whole program on `console`, its screens in `style` and the
// computer playing the players of `computerLevel` 1 to 4 and thinking on `thinker` (nullptr:
// at once), to its end; `recording` as Session takes it; with `hints`, F2 gives a person a
// tip (Session::offerHints).
void runKaromatik(WaitingConsole& console, ScreenStyle style = {},
                  PerPlayer<int> computerLevel = {}, Thinker* thinker = nullptr,
                  SessionRecording recording = {}, bool hints = false);

}  // namespace karomatik
