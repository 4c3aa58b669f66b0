/*
 * Runs the guest's loop: wait for a key or the host, send the key, receive, act on each whole
 * message, then keep the link alive. Nothing is drawn for a key here; the screen changes only when
 * the host's update arrives. A message that fails its checks ends the game like a lost connection.
 */
#include "frontends/net/guest_game.h"

#include <algorithm>
#include <array>

#include "frontends/net/game_messages.h"

namespace karomatik::net {
namespace {

const NetOutcome kHostLost{kExitConnectionLost, "die Verbindung zum Gastgeber ist abgebrochen"};

// Acts on one message of the host; false when it is one a host never sends, or a screen
// update that does not pass the checks.
bool takeHostMessage(RealConsole& console, const std::string& message, bool& ended) {
  switch (*kindOf(message)) {
    case MessageKind::screen:
      return applyScreenUpdate(message, console.screen());
    case MessageKind::tone: {
      const std::optional<Tone> tone = toneOf(message);
      if (tone) console.playTone(tone->hz, tone->ticks);
      return tone.has_value();
    }
    case MessageKind::beep:
      console.beep();
      return true;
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
  for (;;) {
    // Rounded up so the wait does not end just short of the link's next check, and never negative
    // when that check is overdue.
    const auto timeout =
        std::max(std::chrono::ceil<std::chrono::milliseconds>(host.nextCheck() - Clock::now()),
                 std::chrono::milliseconds(0));
    const std::array<int, 1> watched = {host.fd()};
    const std::optional<std::string> key = console.waitKeyOrReadable(watched, timeout);
    if (key && isGameKey(*key)) host.send(keyMessage(*key));
    host.receive();
    bool ended = false;
    // Messages already received are used up before the link is asked whether it is lost, so a
    // goodbye just before the connection closes still counts as a regular end.
    while (std::optional<std::string> message = host.takeMessage()) {
      if (!takeHostMessage(console, *message, ended)) return kHostLost;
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
