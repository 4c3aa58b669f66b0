#include "frontends/run.h"

namespace karomatik {

void runSession(Session& session, Console& console) {
  while (!session.finished()) session.press(console.waitKey());
}

void runKaromatik(Console& console, ScreenStyle style) {
  Session session(console, style);
  runSession(session, console);
}

}  // namespace karomatik
