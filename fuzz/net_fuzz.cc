// Fuzz target: any bytes a peer could send, against both sides of a network game with a known
// join code. The bytes cut into frames as the socket's reader does (the first byte sets the
// size of the reads) go to every decoder; all of them as a would-be guest's reply to a host's
// seat and to the page's host, and the first two frames as a would-be host's hello and answer
// to a guest: neither side ever accepts a peer who does not know the code. Then an honest handshake
// opens a game's link over a socket pair, and each frame is one step of a game: a key typed
// at the host, a message the guest's side seals to the host (his keys go to the session where
// the seat rules let them), a message the host seals to the guest (screen updates, tones,
// anything), or raw bytes forged into the stream, which must end the link. After every step
// the host sends the guest what changed, and the guest's screen must then be the host's. The
// page's guest (web::OnlineGuest) takes the same hellos, answers and messages over a link of
// its own, and must judge every one as the terminal's guest does and show the same screen.
#include <sys/socket.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontends/net/admission.h"
#include "frontends/net/frames.h"
#include "frontends/net/game_messages.h"
#include "frontends/net/guest_seat.h"
#include "frontends/net/handshake.h"
#include "frontends/net/seat_rules.h"
#include "frontends/web/online/online_guest.h"
#include "frontends/web/online/online_host.h"
#include "session/session.h"
#include "support/fake_console.h"

namespace karomatik::net {
namespace {

constexpr std::string_view kCode = "tanne-koffer-mond-regen-42";

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "network: %s\n", what);
  std::abort();
}

std::pair<UniqueFd, UniqueFd> socketPair() {
  int fds[2] = {-1, -1};
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds) != 0) finding("no socket pair");
  return {UniqueFd(fds[0]), UniqueFd(fds[1])};
}

void checkScreen(const TextScreen& screen) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell& cell = screen.cell(row, col);
      if (cell.fg > 15 || cell.bg > 7) finding("a cell out of the screen's colours");
    }
  }
  if (screen.border() > 15) finding("a border out of the palette");
}

// What a guest's terminal does with a message of the host; false where it would end the game.
bool takeAtGuest(std::string_view message, TextScreen& screen) {
  const std::optional<MessageKind> kind = kindOf(message);
  if (!kind) return false;
  switch (*kind) {
    case MessageKind::screen:
      if (!applyScreenUpdate(message, screen)) return false;
      checkScreen(screen);
      return true;
    case MessageKind::tone: {
      const std::optional<Tone> tone = toneOf(message);
      if (tone && (tone->hz < 37 || tone->ticks < 0)) finding("a tone the speaker cannot play");
      return tone.has_value();
    }
    case MessageKind::beep:
    case MessageKind::bye:
      return true;
    case MessageKind::key:
    case MessageKind::heartbeat:
      break;
  }
  return false;
}

// A host's seat with the code, given `stream` as a connecting peer's bytes.
void attackHost(std::string_view stream) {
  GuestSeat seat;
  seat.setCode(kCode);
  const Clock::time_point now = Clock::now();
  seat.connected(1, now);
  FrameReader frames;
  frames.add(stream);
  while (std::optional<std::string> frame = frames.next()) seat.received(1, *frame, now);
  if (frames.broken()) {
    seat.closed(1);
  } else if (frames.pending() > 0) {
    seat.receivedPart(1);
  }
  seat.serve(now);
  if (seat.guestIn()) finding("a host admitted a peer who does not know the code");

  // The page's host, given the same frames as the relay's messages.
  web::OnlineHost page("12:00:00", "karomatik --join x", 0);
  page.guestArrived(0);
  FrameReader messages;
  messages.add(stream);
  while (std::optional<std::string> frame = messages.next()) page.take(*frame, 1);
  page.tick(60000);
  if (page.guestPlaying()) finding("the page's host admitted a peer who does not know the code");
}

// A guest with the code, given `hello` and `answer` as a would-be host's.
void attackGuest(const std::string& hello, const std::string& answer) {
  web::OnlineGuest page(kCode);
  if (page.take(hello, 0)) {
    (void)page.take(answer, 0);
    if (page.stage() == web::OnlineGuest::Stage::playing) {
      finding("the page believed a host who does not know the code");
    }
  }
  GuestHandshake guest(kCode);
  if (guest.takeHello(hello).failure != JoinFailure::none) return;
  if (guest.takeAnswer(answer).failure == JoinFailure::none) {
    finding("a guest believed a host who does not know the code");
  }
}

// An honest host and guest with a link each over a socket pair.
struct Game {
  std::unique_ptr<PeerLink> host;
  std::unique_ptr<PeerLink> guest;
  // The page's guest and the host's streams to it.
  std::unique_ptr<web::OnlineGuest> page;
  SecureChannel toPage;
};
Game openGame() {
  HostHandshake host(kCode);
  GuestHandshake guest(kCode);
  const GuestHandshake::Reply reply = guest.takeHello(host.hello());
  if (!host.takeReply(reply.bytes) || !host.guestKnowsCode()) finding("an honest reply refused");
  SecureChannel hostSide;
  GuestHandshake::Joined joined = guest.takeAnswer(host.accept(hostSide));
  if (joined.failure != JoinFailure::none) finding("an honest answer refused");
  auto [hostEnd, guestEnd] = socketPair();
  Game game;
  game.host = std::make_unique<PeerLink>(std::move(hostEnd), std::move(hostSide.sealer),
                                         std::move(hostSide.opener), FrameReader{});
  game.guest = std::make_unique<PeerLink>(std::move(guestEnd), std::move(joined.channel.sealer),
                                          std::move(joined.channel.opener), FrameReader{});
  HostHandshake pageHost(kCode);
  game.page = std::make_unique<web::OnlineGuest>(kCode);
  if (!game.page->take(pageHost.hello(), 0)) finding("the page refused an honest hello");
  const std::optional<std::string> pageReply = game.page->nextOutgoing();
  if (!pageReply || !pageHost.takeReply(*pageReply) || !pageHost.guestKnowsCode()) {
    finding("the page's honest reply refused");
  }
  if (!game.page->take(pageHost.accept(game.toPage), 0))
    finding("the page refused an honest answer");
  return game;
}

// Whether the page's guest takes `message` of the host; nothing once a goodbye ended its game.
std::optional<bool> takeAtPage(Game& game, std::string_view message) {
  if (game.page->stage() != web::OnlineGuest::Stage::playing) return std::nullopt;
  return game.page->take(game.toPage.sealer->seal(message), 0);
}

void expectSameScreen(const TextScreen& page, const TextScreen& other) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      if (!(page.cell(row, col) == other.cell(row, col))) finding("the page shows another screen");
    }
  }
}

// Plays the frames as steps of a game (see the file's comment).
void playGame(const std::vector<std::string>& frames) {
  Game game = openGame();
  testing::FakeConsole console;
  Session session(console);
  TextScreen guestScreen;
  std::optional<TextScreen> shown;
  for (const std::string& frame : frames) {
    if (session.finished() || game.host->lost() || game.guest->lost()) return;
    const std::string_view body = std::string_view(frame).substr(1);
    switch (frame.front() % 4) {
      case 0:
        if (isGameKey(body) && sideMayPress(session, Side::host, body)) {
          session.press(std::string(body));
        }
        break;
      case 1:
        if (body.empty() || body.size() > kMaxMessageBytes) break;
        game.guest->send(isGameKey(body) ? keyMessage(body) : std::string(body));
        game.host->receive();
        while (std::optional<std::string> message = game.host->takeMessage()) {
          const std::optional<std::string> key = keyOf(*message);
          if (key && !session.finished() && sideMayPress(session, Side::guest, *key)) {
            session.press(*key);
          }
        }
        break;
      case 2: {
        if (body.empty() || body.size() > kMaxMessageBytes) break;
        const std::optional<bool> pageTook = takeAtPage(game, body);
        game.host->send(body);
        game.guest->receive();
        bool took = true;
        while (std::optional<std::string> message = game.guest->takeMessage()) {
          took = took && takeAtGuest(*message, guestScreen);
        }
        // The terminal's link itself ends on a message of no known kind.
        took = took && !game.guest->lost();
        if (pageTook && *pageTook != took) finding("the page judged a message otherwise");
        if (!took) return;
        if (pageTook) expectSameScreen(game.page->screen(), guestScreen);
        // The next update is made against what the guest shows now.
        shown = guestScreen;
        break;
      }
      default: {
        (void)writeAll(game.guest->fd(), body, Clock::now());
        game.host->receive();
        // A whole forged frame, or a length no frame has, ends the link at once.
        FrameReader forged;
        forged.add(body);
        if ((forged.next() || forged.broken()) && !game.host->lost()) {
          finding("forged bytes did not end the link");
        }
        return;
      }
    }
    // A message a peer never sends ends the link: the game is over for this input.
    if (game.host->lost() || game.guest->lost()) return;
    const std::string update = screenUpdate(shown ? &*shown : nullptr, console.screen());
    if (update.empty()) continue;
    if (takeAtPage(game, update) == false) finding("the page refused the host's own update");
    if (game.page->stage() == web::OnlineGuest::Stage::playing) {
      expectSameScreen(game.page->screen(), console.screen());
    }
    game.host->send(update);
    game.guest->receive();
    while (std::optional<std::string> message = game.guest->takeMessage()) {
      if (!takeAtGuest(*message, guestScreen)) finding("the host's own update was refused");
    }
    shown = console.screen();
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int col = 1; col <= kScreenCols; ++col) {
        if (!(guestScreen.cell(row, col) == console.screen().cell(row, col))) {
          finding("the guest's screen is not the host's");
        }
      }
    }
  }
}

}  // namespace
}  // namespace karomatik::net

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace karomatik::net;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte sets how the socket cuts the rest into reads.
  const std::size_t piece = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]);
  const std::string_view stream = bytes.empty() ? bytes : bytes.substr(1);

  std::vector<std::string> frames;
  FrameReader reader;
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    reader.add(stream.substr(at, piece));
    while (std::optional<std::string> frame = reader.next()) {
      if (frame->empty() || frame->size() > kMaxFrameBytes) finding("a frame beyond its limits");
      frames.push_back(*std::move(frame));
    }
  }
  attackHost(stream);
  attackGuest(frames.empty() ? std::string() : frames[0],
              frames.size() < 2 ? std::string() : frames[1]);
  if (!frames.empty()) playGame(frames);
  return 0;
}
