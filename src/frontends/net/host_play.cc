#include "frontends/net/host_play.h"

#include <utility>

#include "console/keys.h"
#include "frontends/net/game_messages.h"
#include "frontends/net/guest_notice.h"
#include "frontends/net/seat_rules.h"

namespace karomatik::net {

HostPlay::HostPlay(Console& console, SoundRecord& sounds, GuestSeat& seat, ScreenStyle style,
                   Thinker* thinker, std::function<std::string()> joinCommand)
    : console_(console),
      sounds_(sounds),
      seat_(seat),
      joinCommand_(std::move(joinCommand)),
      session_(console, style, {}, thinker),
      guestWelcome_(seat.guestIn()) {}

void HostPlay::showGuestOrNotice(Clock::time_point now) {
  const bool away = !seat_.guestIn();
  const bool wanted = away && (!gaveUp_ || session_.seatAsked() == Seat::player2);
  if (wanted && (!covered_ || noticeWrongCodes_ != seat_.wrongCodes())) {
    if (!covered_) covered_ = console_.screen();
    noticeWrongCodes_ = seat_.wrongCodes();
    drawGuestAwayNotice(console_.screen(), joinCommand_(), seat_.code(), seat_.wrongCodes());
  } else if (!wanted && covered_) {
    console_.screen() = *covered_;
    covered_.reset();
  }
  std::vector<std::string> sounds = sounds_.take();
  if (away) return;
  const std::string update =
      screenUpdate(shownToGuest_ ? &*shownToGuest_ : nullptr, console_.screen());
  if (!update.empty()) seat_.sendGuest(update, now);
  shownToGuest_ = console_.screen();
  for (const std::string& sound : sounds) seat_.sendGuest(sound, now);
}

// While a seat is the computer's and the game is not held for the guest: the seat of a player
// named "Computer", at either side, is played here, as at one keyboard.
std::optional<Clock::time_point> HostPlay::computerKeyDue(Clock::time_point now) {
  if (covered_ || session_.finished()) return std::nullopt;
  const std::optional<std::chrono::milliseconds> delay = session_.computerKeyDelay();
  if (!delay) {
    computerDue_.reset();
  } else if (!computerDue_) {
    computerDue_ = now + *delay;
  }
  return computerDue_;
}

std::optional<Clock::time_point> HostPlay::nextDue(Clock::time_point now) {
  std::optional<Clock::time_point> due = seat_.nextDeadline();
  if (const std::optional<Clock::time_point> computer = computerKeyDue(now)) {
    due = due ? std::min(*due, *computer) : *computer;
  }
  return due;
}

void HostPlay::pressComputerKeyWhenDue(Clock::time_point now) {
  const std::optional<Clock::time_point> due = computerKeyDue(now);
  if (!due || now < *due) return;
  computerDue_.reset();
  session_.pressComputerKey();
}

void HostPlay::pressHostKey(const std::string& key) {
  if (covered_) {
    if (key != keys::kEsc) return;
    // Esc on the notice: back to the name entry (Esc there ends the program, as ever).
    console_.screen() = *covered_;
    covered_.reset();
    gaveUp_ = true;
    session_.abandon();
    return;
  }
  // A key the session takes during the computer's turn (Esc) starts its wait anew.
  if (sideMayPress(session_, Side::host, key) && session_.press(key)) computerDue_.reset();
}

void HostPlay::welcomeBack() {
  guestWelcome_ = true;
  gaveUp_ = false;
  if (covered_) {
    console_.screen() = *covered_;
    covered_.reset();
  }
}

void HostPlay::serveGuest(Clock::time_point now) {
  if (!guestWelcome_ && seat_.guestIn()) welcomeBack();
  if (!seat_.guestIn()) return;
  while (std::optional<std::string> message = seat_.takeGuestMessage()) {
    if (kindOf(*message) == MessageKind::bye) {
      loseGuest();
      return;
    }
    // Keys outside the game's and messages only a host sends are dropped.
    const std::optional<std::string> key = keyOf(*message);
    if (!key || session_.finished() || covered_) continue;
    if (sideMayPress(session_, Side::guest, *key) && session_.press(*key)) computerDue_.reset();
  }
  seat_.keepGuestAlive(now);
  if (seat_.guestLost()) loseGuest();
}

// The code he joined with is spent: a fresh one lets him back in.
void HostPlay::loseGuest() {
  seat_.releaseGuest();
  shownToGuest_.reset();
  gaveUp_ = false;
  guestWelcome_ = false;
}

void HostPlay::sayGoodbye(Clock::time_point now) {
  seat_.sendGuest(bareMessage(MessageKind::bye), now);
}

}  // namespace karomatik::net
