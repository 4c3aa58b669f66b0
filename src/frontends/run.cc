#include "frontends/run.h"

namespace karomatik {

void runSession(Session& session, Console& console) {
  while (!session.finished()) session.press(console.waitKey());
}

void runKaromatik(Console& console) {
  Session session(console);
  runSession(session, console);
}

}  // namespace karomatik
