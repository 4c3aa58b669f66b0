#include "frontends/net/guest_game.h"

#include <algorithm>
#include <array>

#include "frontends/net/game_messages.h"

namespace karomatik::net {
namespace {

const NetOutcome kHostLost{kExitConnectionLost, "die Verbindung zum Gastgeber ist abgebrochen"};

using Milliseconds = std::chrono::duration<double, std::milli>;

// Acts on one message of the host; false when it is one a host never sends, or a screen
// update that does not pass the checks. Nothing here waits: a tone the speaker's queue has
// no room for is dropped.
bool actOnHostMessage(RealConsole& console, std::optional<Milliseconds>& lastBeep,
                      const std::string& message, bool& ended) {
  const HostMessage taken = takeHostMessage(message, console.screen());
  switch (taken.effect) {
    case HostMessage::Effect::tone:
      console.offerTone(taken.tone.hz, taken.tone.ticks);
      break;
    case HostMessage::Effect::beep:
      if (beepSounds(lastBeep, Clock::now().time_since_epoch())) console.offerBeep();
      break;
    case HostMessage::Effect::bye:
      ended = true;
      break;
    case HostMessage::Effect::refused:
      return false;
    case HostMessage::Effect::shown:
    case HostMessage::Effect::none:
      break;
  }
  return true;
}

NetOutcome play(RealConsole& console, PeerLink& host) {
  console.initScreen();
  std::optional<Milliseconds> lastBeep;
  for (;;) {
    const auto timeout =
        std::max(std::chrono::ceil<std::chrono::milliseconds>(host.nextCheck() - Clock::now()),
                 std::chrono::milliseconds(0));
    const std::array<int, 1> watched = {host.fd()};
    const std::optional<std::string> key = console.waitKeyOrReadable(watched, timeout);
    if (key && isGameKey(*key)) host.send(keyMessage(*key));
    host.receive();
    bool ended = false;
    while (std::optional<std::string> message = host.takeMessage()) {
      if (!actOnHostMessage(console, lastBeep, *message, ended)) return kHostLost;
      if (ended) return NetOutcome{0, "der Gastgeber hat das Spiel beendet"};
    }
    host.keepAlive();
    if (host.lost()) return kHostLost;
  }
}

}  // namespace

NetOutcome playGuestGame(RealConsole& console, PeerLink& host) {
  try {
    return play(console, host);
  } catch (const ProgramEnd&) {
    host.send(bareMessage(MessageKind::bye));
    throw;
  }
}

}  // namespace karomatik::net
