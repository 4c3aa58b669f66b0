/*
 * Takes a network game from the command line to its exit status. Both ways require a terminal, use
 * plain text while the connection is being made, and open the console once the other player is
 * there. Hosting listens, shows the command and the code and waits for the first guest; joining
 * reads the code, checks its form, then connects and shakes hands. A failed connection becomes a
 * NetOutcome, which finish() turns into the line on stderr and the status.
 */
#include "frontends/net/net_play.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "frontends/net/admission.h"
#include "frontends/net/code_prompt.h"
#include "frontends/net/first_guest.h"
#include "frontends/net/guest_game.h"
#include "frontends/net/host_game.h"
#include "frontends/net/join_code.h"

namespace karomatik::net {
namespace {

// How long a guest tries to reach the host, and to get a handshake slot of a busy one.
constexpr std::chrono::seconds kConnectLimit{5};

// A default NetOutcome prints nothing and returns 0. The message is passed as an argument, not as
// the format, so a percent sign in a host name does no harm.
int finish(const NetOutcome& outcome) {
  if (!outcome.message.empty()) std::fprintf(stderr, "karomatik: %s\n", outcome.message.c_str());
  return outcome.exitStatus;
}

bool onTerminal() {
  if (isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0) return true;
  std::fprintf(stderr,
               "karomatik: Standardeingabe und Standardausgabe müssen ein Terminal sein.\n");
  return false;
}

// Runs `game` on a console of type C and returns the program's exit status.
template <typename C, typename Game>
int onConsole(Game game) {
  // Both variables live outside the console's block: the console is destroyed at the end of the
  // try, which restores the terminal, and the message is printed after that.
  NetOutcome outcome;
  int endingSignal = 0;
  try {
    C console;
    // ProgramEnd is caught while the console still exists, because the console has to be asked for
    // the signal afterwards.
    try {
      outcome = game(console);
    } catch (const ProgramEnd&) {
    }
    endingSignal = console.endingSignal();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "karomatik: %s\n", error.what());
    return 1;
  }
  // A signal outranks the game's outcome and prints no message: SIGINT, number 2, gives 130.
  if (endingSignal != 0) return 128 + endingSignal;
  return finish(outcome);
}

NetOutcome joinFailure(JoinFailure failure, const std::string& host) {
  // Has no default, so a compiler can warn when a JoinFailure is added and not handled. `none` is
  // listed just for that; the caller has ruled it out.
  switch (failure) {
    case JoinFailure::taken:
      return {kExitNoConnection, "das Spiel auf " + host + " hat schon einen zweiten Spieler"};
    case JoinFailure::busy:
      return {kExitNoConnection, "das Spiel auf " + host + " ist mit anderen Beitritten belegt"};
    case JoinFailure::wrongCode:
      return {kExitWrongCode, "der Code ist falsch"};
    case JoinFailure::otherVersion:
      return {kExitNoConnection,
              "das Spiel auf " + host + " spricht eine andere Version des Netzprotokolls"};
    case JoinFailure::noAnswer:
    case JoinFailure::none:
      break;
  }
  return {kExitNoConnection, "von " + host + " kam keine gültige Antwort eines Karomatik-Spiels"};
}

// Writes the seat's code to the terminal from the code's own buffer (stdio's would keep a
// copy); whether all of it went.
bool showCode(const HostSeat& seat) {
  (void)std::fflush(stdout);
  // write() goes around stdio's buffer, so the flush above is needed to keep the code behind the
  // text printed before it.
  const std::string_view code = seat.guests.code();
  // A partial write counts as failure, since part of a code is of no use to the guest.
  return write(STDOUT_FILENO, code.data(), code.size()) == static_cast<ssize_t>(code.size());
}

}  // namespace

std::string endpointText(const Endpoint& endpoint) {
  const bool v6 = endpoint.address.find(':') != std::string::npos;
  return (v6 ? "[" + endpoint.address + "]" : endpoint.address) + ":" +
         std::to_string(endpoint.port);
}

int hostNetworkGame(const std::optional<Endpoint>& endpoint, ScreenStyle style,
                    const JoinTarget& joinTarget) {
  if (!onTerminal()) return 1;
  HostSeat seat;
  try {
    // Listening comes first, because the route is made from the address really listened on.
    seat.listeners = listenOn(endpoint);
    const GuestRoute route = joinTarget ? joinTarget(seat.listeners.shown)
                                        : GuestRoute{endpointText(seat.listeners.shown), ""};
    // Without a `joinTarget` function the seat's field stays empty, and the notice for an absent
    // guest falls back to the listening address.
    if (joinTarget) seat.joinTarget = route.joinTarget;
    // Must come before the showCode calls, which print the code the seat holds.
    seat.guests.renewCode();
    std::printf(
        "Spieler 2 tritt mit diesem Befehl bei:\n\n  karomatik --join %s\n\n"
        "und gibt dann diesen Code ein (er gilt für einen Beitritt):\n\n  ",
        route.joinTarget.c_str());
    if (!showCode(seat)) return finish({kExitNoConnection, "der Code lässt sich nicht zeigen"});
    if (!route.pageLink.empty()) {
      // Ends without a line break on purpose: showCode writes the code right behind it and so
      // completes the link.
      std::printf("\n\nIm Browser öffnet er diesen Link, mit dem Code darin:\n\n  %s",
                  route.pageLink.c_str());
      if (!showCode(seat)) return finish({kExitNoConnection, "der Code lässt sich nicht zeigen"});
    }
    std::printf("\n\nWarte auf Spieler 2 ... Esc oder Strg+C bricht ab.\n");
    (void)std::fflush(stdout);
  } catch (const std::exception& error) {
    return finish({kExitNoConnection, error.what()});
  }
  // Waits before the console is opened, so a cancelled or failed wait can be reported on the plain
  // terminal.
  if (const std::optional<NetOutcome> early = awaitFirstGuest(seat)) return finish(*early);
  // The seat is moved out of this function's variable, which works because onConsole calls the
  // game once.
  return onConsole<HostConsole>([&seat, style](HostConsole& console) {
    return playHostGame(console, std::move(seat), style);
  });
}

int joinNetworkGame(const Endpoint& endpoint, std::optional<int> codeFd) {
  return joinNetworkGame(
      JoinRoute{endpointText(endpoint),
                [endpoint](Clock::time_point giveUp) { return connectTo(endpoint, giveUp); }},
      codeFd);
}

int joinNetworkGame(const JoinRoute& route, std::optional<int> codeFd) {
  if (!onTerminal()) return 1;
  SecretText code = joinCodeFromUser(codeFd);
  // Lowers ASCII letters in the code's own buffer, which makes no second copy of it. isJoinCode
  // knows lower-case words alone, so "Tanne-Koffer" would fail without this.
  for (char* ch = code.data(); ch != code.data() + code.size(); ++ch) {
    if (*ch >= 'A' && *ch <= 'Z') *ch = static_cast<char>(*ch - 'A' + 'a');
  }
  if (!isJoinCode(code.view())) {
    return finish({2,
                   "der Code hat nicht die Form wort-wort-wort-wort-zahl, wie ihn der "
                   "Gastgeber zeigt"});
  }
  const std::string& host = route.shown;
  std::optional<Joined> attempt;
  try {
    // The limit is one point in time, so the five seconds cover the retries together and do not
    // start anew with each.
    attempt = joinRetryingBusy(route.connect, code.view(), Clock::now() + kConnectLimit);
  } catch (const std::exception& error) {
    return finish({kExitNoConnection, error.what()});
  }
  // The handshake was the last use of the code, so it is cleared before the game starts.
  code.clear();
  // An empty `attempt` means there was no connection at all; a `Joined` with a failure means the
  // handshake did not succeed.
  if (!attempt) return finish({kExitNoConnection, "keine Verbindung zu " + host});
  Joined joined = *std::move(attempt);
  if (joined.failure != JoinFailure::none) return finish(joinFailure(joined.failure, host));
  // `joined` owns the link and stays in this frame until the game has returned, so the reference
  // holds.
  return onConsole<RealConsole>(
      [&joined](RealConsole& console) { return playGuestGame(console, *joined.link); });
}

}  // namespace karomatik::net
