#include "frontends/net/host_game.h"

#include <algorithm>
#include <vector>

#include "console/keys.h"
#include "frontends/net/game_messages.h"
#include "frontends/net/guest_notice.h"
#include "frontends/net/net_play.h"
#include "frontends/net/seat_rules.h"
#include "frontends/terminal/thread_thinker.h"

namespace karomatik::net {
namespace {

class HostGame {
 public:
  HostGame(HostConsole& console, HostSeat seat, ScreenStyle style)
      : console_(console), seat_(std::move(seat)), session_(console, style, {}, &thinker_) {}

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
    while (!session_.finished()) {
      showGuestOrNotice();
      std::vector<int> watched;
      if (seat_.guest) watched.push_back(seat_.guest->fd());
      watchSeat(seat_, watched);
      std::optional<Clock::time_point> due = nextSeatDeadline(seat_);
      if (seat_.guest) {
        const Clock::time_point check = seat_.guest->nextCheck();
        due = due ? std::min(*due, check) : check;
      }
      if (const std::optional<Clock::time_point> computer = computerKeyDue()) {
        due = due ? std::min(*due, *computer) : *computer;
      }
      std::optional<std::chrono::milliseconds> timeout;
      if (due) {
        timeout = std::max(std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now()),
                           std::chrono::milliseconds(0));
      }
      std::optional<std::string> key = console_.waitKeyOrReadable(watched, timeout);
      if (key) {
        std::optional<NetOutcome> end = takeHostKey(*key);
        if (end) return *end;
      }
      if (session_.finished()) break;
      pressComputerKeyWhenDue();
      if (session_.finished()) break;
      const bool hadGuest = seat_.guest != nullptr;
      serveSeat(seat_);
      if (!hadGuest && seat_.guest) welcomeBack();
      if (seat_.guest) serveGuest();
    }
    sayGoodbye();
    return {};
  }

  // When the computer's next key is due, while a seat is the computer's and the game is not
  // held for the guest: the seat of a player named "Computer", at either terminal, is played
  // here, as at one keyboard.
  std::optional<Clock::time_point> computerKeyDue() {
    if (covered_ || session_.finished()) return std::nullopt;
    const std::optional<std::chrono::milliseconds> delay = session_.computerKeyDelay();
    if (!delay) {
      computerDue_.reset();
    } else if (!computerDue_) {
      computerDue_ = Clock::now() + *delay;
    }
    return computerDue_;
  }

  void pressComputerKeyWhenDue() {
    const std::optional<Clock::time_point> due = computerKeyDue();
    if (!due || Clock::now() < *due) return;
    computerDue_.reset();
    session_.pressComputerKey();
  }

  // Sends the guest what changed since he saw the screen last, then the tones; or puts up the
  // notice while he is away and takes it down when he is back or the host gave up on him.
  void showGuestOrNotice() {
    const bool wanted = !seat_.guest && (!gaveUp_ || session_.seatAsked() == Seat::player2);
    if (wanted && (!covered_ || noticeWrongCodes_ != seat_.wrongCodes)) {
      if (!covered_) covered_ = console_.screen();
      noticeWrongCodes_ = seat_.wrongCodes;
      const std::string target =
          seat_.joinTarget.empty() ? endpointText(seat_.listeners.shown) : seat_.joinTarget;
      drawGuestAwayNotice(console_.screen(), "karomatik --join " + target, seat_.code.view(),
                          seat_.wrongCodes);
    } else if (!wanted && covered_) {
      console_.screen() = *covered_;
      covered_.reset();
    }
    std::vector<std::string> sounds = console_.takeSounds();
    if (!seat_.guest) return;
    const std::string update =
        screenUpdate(shownToGuest_ ? &*shownToGuest_ : nullptr, console_.screen());
    if (!update.empty()) seat_.guest->send(update);
    shownToGuest_ = console_.screen();
    for (const std::string& sound : sounds) seat_.guest->send(sound);
  }

  std::optional<NetOutcome> takeHostKey(const std::string& key) {
    if (covered_) {
      if (key == keys::kEsc) return giveUpOnGuest();
      return std::nullopt;
    }
    // A key the session takes during the computer's turn (Esc) starts its wait anew.
    if (sideMayPress(session_, Side::host, key) && session_.press(key)) computerDue_.reset();
    return std::nullopt;
  }

  // Esc on the notice: back to the name entry (Esc there ends the program, as ever).
  std::optional<NetOutcome> giveUpOnGuest() {
    console_.screen() = *covered_;
    covered_.reset();
    gaveUp_ = true;
    session_.abandon();
    return std::nullopt;
  }

  void welcomeBack() {
    gaveUp_ = false;
    if (covered_) {
      console_.screen() = *covered_;
      covered_.reset();
    }
  }

  void serveGuest() {
    PeerLink& guest = *seat_.guest;
    guest.receive();
    while (std::optional<std::string> message = guest.takeMessage()) {
      if (kindOf(*message) == MessageKind::bye) {
        loseGuest();
        return;
      }
      // Keys outside the game's and messages only a host sends are dropped.
      const std::optional<std::string> key = keyOf(*message);
      if (!key || session_.finished() || covered_) continue;
      if (sideMayPress(session_, Side::guest, *key) && session_.press(*key)) computerDue_.reset();
    }
    guest.keepAlive();
    if (guest.lost()) loseGuest();
  }

  // The code he joined with is spent: a fresh one lets him back in.
  void loseGuest() {
    seat_.guest.reset();
    shownToGuest_.reset();
    gaveUp_ = false;
    renewCode(seat_);
  }

  void sayGoodbye() {
    if (seat_.guest) seat_.guest->send(bareMessage(MessageKind::bye));
  }

  HostConsole& console_;
  HostSeat seat_;
  ThreadThinker thinker_;
  Session session_;
  std::optional<Clock::time_point> computerDue_;  // when the computer's next key is pressed
  std::optional<TextScreen> shownToGuest_;        // what the guest's screen shows now
  std::optional<TextScreen> covered_;             // the game's screen under the notice
  int noticeWrongCodes_ = 0;                      // the count the notice shows
  bool gaveUp_ = false;
};

}  // namespace

NetOutcome playHostGame(HostConsole& console, HostSeat seat, ScreenStyle style) {
  HostGame game(console, std::move(seat), style);
  return game.run();
}

}  // namespace karomatik::net
