/*
 * Runs the terminal host's game in one loop that joins the console's key wait, the seat's sockets
 * and the game in HostPlay. A round brings the guest's screen up to date, sends, sleeps until a
 * key, a readable socket or a deadline, then handles the host's key, the computer's key and the
 * guest's messages in that order. What HostPlay hands to the seat goes out in sendFromSeat, which
 * therefore follows the steps that may leave something to send.
 */
#include "frontends/net/host_game.h"

#include <algorithm>
#include <vector>

#include "frontends/net/host_play.h"
#include "frontends/net/net_play.h"
#include "frontends/terminal/thread_thinker.h"

namespace karomatik::net {
namespace {

class HostGame {
 public:
  // `play_` keeps references to `seat_.guests` and `thinker_`, so both are declared before it:
  // built earlier, destroyed later. The lambda holds `this`, so the object must stay where it was
  // built.
  HostGame(HostConsole& console, HostSeat seat, ScreenStyle style)
      : console_(console),
        seat_(std::move(seat)),
        play_(console, console.sounds(), seat_.guests, style, &thinker_, [this] {
          return "karomatik --join " + (seat_.joinTarget.empty()
                                            ? endpointText(seat_.listeners.shown)
                                            : seat_.joinTarget);
        }) {}

  NetOutcome run() {
    try {
      return play();
    } catch (const ProgramEnd&) {
      sayGoodbye();
      throw;
    }
  }

 private:
  NetOutcome play() {
    while (!play_.finished()) {
      play_.showGuestOrNotice(Clock::now());
      // Comes before watchSeat because sending may drop connections, whose sockets must not be
      // watched any more.
      sendFromSeat(seat_);
      std::vector<int> watched;
      watchSeat(seat_, watched);
      std::optional<std::chrono::milliseconds> timeout;
      // Rounded up, since rounding down would wake the loop early and let it spin: 0.4 ms left
      // waits 1 ms. A time already past waits 0 ms.
      if (const std::optional<Clock::time_point> due = play_.nextDue(Clock::now())) {
        timeout = std::max(std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now()),
                           std::chrono::milliseconds(0));
      }
      std::optional<std::string> key = console_.waitKeyOrReadable(watched, timeout);
      if (key) play_.pressHostKey(*key);
      if (play_.finished()) break;
      play_.pressComputerKeyWhenDue(Clock::now());
      if (play_.finished()) break;
      // Fills the seat from the sockets first; serveGuest then takes the guest's messages out of
      // it.
      serveSeat(seat_);
      play_.serveGuest(Clock::now());
      sendFromSeat(seat_);
    }
    sayGoodbye();
    return {};
  }

  void sayGoodbye() {
    play_.sayGoodbye(Clock::now());
    // The loop is over by now, so without this call the goodbye would stay in the seat.
    sendFromSeat(seat_);
  }

  HostConsole& console_;
  HostSeat seat_;
  ThreadThinker thinker_;
  HostPlay play_;
};

}  // namespace

NetOutcome playHostGame(HostConsole& console, HostSeat seat, ScreenStyle style) {
  HostGame game(console, std::move(seat), style);
  return game.run();
}

}  // namespace karomatik::net
