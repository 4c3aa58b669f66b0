#include "frontends/net/guest_game.h"

#include <algorithm>
#include <array>

#include "frontends/net/game_messages.h"

namespace karomatik::net {
namespace {

const NetOutcome kHostLost{kExitConnectionLost, "die Verbindung zum Gastgeber ist abgebrochen"};

// Beeps closer together than one beep's length sound as one.
const auto kBeepLength = kBeepTone.duration();

// What the guest has sounded, so that the host's beeps coalesce.
struct GuestSound {
  std::optional<Clock::time_point> lastBeep;
};

// Acts on one message of the host; false when it is one a host never sends, or a screen
// update that does not pass the checks. Nothing here waits: a tone the speaker's queue has
// no room for is dropped.
bool takeHostMessage(RealConsole& console, GuestSound& sound, const std::string& message,
                     bool& ended) {
  switch (*kindOf(message)) {
    case MessageKind::screen:
      return applyScreenUpdate(message, console.screen());
    case MessageKind::tone: {
      const std::optional<Tone> tone = toneOf(message);
      if (tone) console.offerTone(tone->hz, tone->ticks);
      return tone.has_value();
    }
    case MessageKind::beep: {
      const Clock::time_point now = Clock::now();
      if (!sound.lastBeep || now - *sound.lastBeep >= kBeepLength) {
        sound.lastBeep = now;
        console.offerBeep();
      }
      return true;
    }
    case MessageKind::bye:
      ended = true;
      return true;
    case MessageKind::key:
    case MessageKind::heartbeat:
      break;
  }
  return false;
}

NetOutcome play(RealConsole& console, PeerLink& host) {
  console.initScreen();
  GuestSound sound;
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
      if (!takeHostMessage(console, sound, *message, ended)) return kHostLost;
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
