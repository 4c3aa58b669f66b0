// A hostile host for the end-to-end tests: it knows the join code (its second argument)
// and admits the guest as the game does, then sends one screen; once a file named as the
// first argument with ".go" appended exists, it floods him: 100 tones of a minute each and
// 5000 beeps, as fast as the guest takes them, then heartbeats until the guest is gone. It
// writes its port to the file named by its first argument, and "flooded" to the same name
// with ".flooded" appended once all is sent.
// Usage: hostile_host PORT_FILE CODE
#include <poll.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "frontends/net/game_messages.h"
#include "frontends/net/host_seat.h"

int main(int argc, char** argv) {
  using namespace karomatik;
  using namespace karomatik::net;
  if (argc != 3) {
    std::fprintf(stderr, "usage: hostile_host PORT_FILE CODE\n");
    return 2;
  }
  HostSeat seat;
  seat.listeners = listenOn(Endpoint{"127.0.0.1", 0});
  seat.guests.setCode(argv[2]);
  std::ofstream(argv[1]) << seat.listeners.shown.port << "\n";
  while (!seat.guests.guestIn()) awaitAndServeSeat(seat, std::chrono::milliseconds(100));
  const std::unique_ptr<PeerLink> link = takeGuestLink(seat);
  PeerLink& guest = *link;
  TextScreen screen;
  screen.moveCursor(1, 1);
  screen.writeText("feindlicher Gastgeber");
  guest.send(screenUpdate(nullptr, screen));
  const std::string go = std::string(argv[1]) + ".go";
  while (!guest.lost() && !std::ifstream(go)) {
    pollfd in{guest.fd(), POLLIN, 0};
    (void)poll(&in, 1, 50);
    guest.receive();
    while (guest.takeMessage()) {
    }
    guest.keepAlive();
  }
  // Every control code of the terminal as a cell: each must arrive as a glyph.
  const TextScreen before = screen;
  for (int code = 0; code < 32; ++code) {
    screen.putCell(2, code + 1, Cell{static_cast<std::uint8_t>(code), 7, 0, false});
  }
  screen.putCell(2, 33, Cell{0x7F, 7, 0, false});
  guest.send(screenUpdate(&before, screen));
  for (int i = 0; i < 100 && !guest.lost(); ++i) guest.send(toneMessage(Tone{440, 60 * 18.2}));
  for (int i = 0; i < 5000 && !guest.lost(); ++i) guest.send(bareMessage(MessageKind::beep));
  std::ofstream(std::string(argv[1]) + ".flooded") << "flooded\n";
  while (!guest.lost()) {
    pollfd in{guest.fd(), POLLIN, 0};
    (void)poll(&in, 1, 500);
    guest.receive();
    while (guest.takeMessage()) {
    }
    guest.keepAlive();
  }
  return 0;
}
