/*
 * Drives the host's game by events: an arrival, a departure, a frame or a key is first handed to
 * the seat or the play, then settle() brings the game up to the given time and fills the outbox.
 * connection_ names the guest that frames are taken from and collected for, and drop_ is raised
 * when the relay is to end that connection. Times enter as milliseconds and are turned into the
 * clock's time points at the edge.
 */
#include "frontends/web/online/online_host.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "frontends/net/guest_notice.h"
#include "frontends/web/key_names.h"
#include "present/help_screen.h"

namespace karomatik::web {
namespace {

// Counts from the clock's epoch, as msOf() does on the way back, so a due time stays on the
// caller's scale: 1500 becomes the point 1.5 seconds after the epoch and comes back as 1500.
net::Clock::time_point atMs(double nowMs) {
  return net::Clock::time_point(std::chrono::duration_cast<net::Clock::duration>(
      std::chrono::duration<double, std::milli>(nowMs)));
}

double msOf(net::Clock::time_point at) {
  return std::chrono::duration<double, std::milli>(at.time_since_epoch()).count();
}

}  // namespace

void OnlineHost::HostPageConsole::playTone(int hz, double ticks) {
  tones_.push_back(Tone{hz, ticks});
  sounds.tone(Tone{hz, ticks});
}

void OnlineHost::HostPageConsole::beep() {
  // Tones that Console::beep() plays through playTone() fall between these two marks in the
  // record.
  sounds.beepStarts();
  Console::beep();
  sounds.beepEnds();
}

std::vector<Tone> OnlineHost::HostPageConsole::takeTones() {
  return std::exchange(tones_, {});
}

OnlineHost::OnlineHost(std::string clock, std::string joinCommand, double nowMs)
    : console_(std::move(clock)),
      joinCommand_([command = std::move(joinCommand)] { return command; }) {
  // The code is renewed before the first settle(), which already serves the seat and draws the
  // waiting screen.
  seat_.renewCode();
  settle(atMs(nowMs));
}

void OnlineHost::guestArrived(double nowMs) {
  // The relay pairs one guest at a time: one who is said to arrive ends the one before.
  if (connection_) seat_.closed(*connection_);
  // Each connection gets a new number, so frames still queued for an earlier guest are not
  // mistaken for this one's.
  connection_ = nextConnection_++;
  seat_.connected(*connection_, atMs(nowMs));
  settle(atMs(nowMs));
}

void OnlineHost::guestLeft(double nowMs) {
  if (connection_) seat_.closed(*connection_);
  connection_.reset();
  settle(atMs(nowMs));
}

void OnlineHost::take(std::string_view frame, double nowMs) {
  // Frames may still come in after the connection was given up here; they are ignored.
  if (!connection_) return;
  seat_.received(*connection_, frame, atMs(nowMs));
  settle(atMs(nowMs));
}

void OnlineHost::breakConnection(double nowMs) {
  if (!connection_) return;
  seat_.closed(*connection_);
  connection_.reset();
  // Unlike in guestLeft(), the relay has not reported the guest gone, so it must be told to drop
  // him.
  drop_ = true;
  settle(atMs(nowMs));
}

bool OnlineHost::press(std::string_view keyName, double nowMs) {
  const std::optional<std::string> key = keyForName(keyName);
  // A valid key is refused too before the first guest has come and after the game has ended.
  if (!key || !play_ || play_->finished()) return false;
  play_->pressHostKey(*key);
  settle(atMs(nowMs));
  return true;
}

void OnlineHost::tick(double nowMs) {
  settle(atMs(nowMs));
}

std::optional<double> OnlineHost::nextDueMs(double nowMs) {
  if (finished()) return std::nullopt;
  const std::optional<net::Clock::time_point> due =
      play_ ? play_->nextDue(atMs(nowMs)) : seat_.nextDeadline();
  if (!due) return std::nullopt;
  return msOf(*due);
}

// What the terminal host's loop does after each wait: the seat served, the computer's key,
// the guest's keys, then what the guest is to see; goodbye once the game is over, and the
// guest dropped.
void OnlineHost::settle(net::Clock::time_point now) {
  // The seat comes first because serving it can let the guest in, which the next step needs to
  // begin the play. play_ is never reset, so a guest who returns finds the same game.
  if (!finished()) seat_.serve(now);
  if (!play_ && seat_.guestIn()) {
    play_.emplace(console_, console_.sounds, seat_, ScreenStyle{}, nullptr, joinCommand_);
  }
  if (!play_) {
    drawWaiting();
    collectOutgoing();
    return;
  }
  // finished() is asked again before each step, since the step before may have ended the game.
  if (!play_->finished()) play_->pressComputerKeyWhenDue(now);
  if (!play_->finished()) play_->serveGuest(now);
  play_->showGuestOrNotice(now);
  // Goodbye is said once. Its frames must be collected while connection_ is still set, because
  // collectOutgoing() discards those for any other connection; only then is the connection given
  // up.
  if (play_->finished() && !saidGoodbye_) {
    saidGoodbye_ = true;
    play_->sayGoodbye(now);
    collectOutgoing();
    if (connection_) drop_ = true;
    connection_.reset();
    return;
  }
  collectOutgoing();
}

// The page shows the link beside the board; the screen says what the game waits for.
void OnlineHost::drawWaiting() {
  // The count shown starts at -1, so the first call draws even with 0 wrong codes; later calls
  // draw only when the count has changed.
  if (waitingWrongCodes_ == seat_.wrongCodes()) return;
  waitingWrongCodes_ = seat_.wrongCodes();
  TextScreen& screen = console_.screen();
  screen.setColor(15, 1, 1);
  screen.clearScreen();
  screen.moveCursor(10, 29);
  screen.writeText("Warte auf Spieler 2 ...");
  screen.setColor(7);
  screen.moveCursor(12, 20);
  screen.writeText("Er öffnet den Link, den diese Seite zeigt.");
  if (waitingWrongCodes_ > 0) {
    screen.moveCursor(14, 30);
    screen.writeText(std::string(net::kWrongCodesSoFar) + std::to_string(waitingWrongCodes_));
  }
}

void OnlineHost::collectOutgoing() {
  while (std::optional<net::GuestSeat::Outgoing> out = seat_.nextOutgoing()) {
    // An empty connection_ equals no id, so once it is reset below, the remaining frames are taken
    // from the seat and discarded.
    if (out->to != connection_) continue;
    outbox_.push_back(std::move(out->frame));
    if (out->last) {
      drop_ = true;
      connection_.reset();
    }
  }
  // Ended connections come after the frames: handled first, they would clear connection_ and the
  // guest's last frames would be lost.
  for (const net::ConnectionId id : seat_.takeEnded()) {
    if (id != connection_) continue;
    drop_ = true;
    connection_.reset();
  }
}

bool OnlineHost::nameAskedHere() const {
  if (!play_ || play_->finished() || play_->guestAwayShown()) return false;
  const Session& session = play_->session();
  const Seat asked = session.seatAsked();
  // A question that either player may answer counts as asked here too.
  return !session.computerKeyDelay() && !session.helpShown() &&
         session.game().keys.topic() == HelpTopic::names &&
         (asked == Seat::player1 || asked == Seat::either);
}

const Session* OnlineHost::shownSession() const {
  if (!play_ || play_->finished() || play_->guestAwayShown()) return nullptr;
  return &play_->session();
}

std::optional<std::string> OnlineHost::nextOutgoing() {
  if (outbox_.empty()) return std::nullopt;
  std::string next = std::move(outbox_.front());
  outbox_.pop_front();
  return next;
}

bool OnlineHost::dropGuest() {
  // Reading the flag clears it, so each request to drop is reported once.
  return std::exchange(drop_, false);
}

}  // namespace karomatik::web
