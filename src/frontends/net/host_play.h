// The host's game with a guest elsewhere, whatever carries the connection: the session runs
// here, player 1 at the host and player 2 at the guest, who is sent every change of the
// screen and every tone; while he is away a notice covers the screen with the way back in and
// the fresh code. The terminal host and the page's host drive it from their own loops:
// the host's keys in, the guest's seat served by the transport, the time passed in.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "frontends/net/guest_seat.h"
#include "frontends/net/sound_record.h"
#include "session/session.h"

namespace karomatik::net {

class HostPlay {
 public:
  // The session on `console` (whose tones and beeps `sounds` records) with the guest of
  // `seat`, who joins again by `joinCommand()` and the seat's code. All must outlive it.
  HostPlay(Console& console, SoundRecord& sounds, GuestSeat& seat, ScreenStyle style,
           Thinker* thinker, std::function<std::string()> joinCommand);

  [[nodiscard]] bool finished() const { return session_.finished(); }
  [[nodiscard]] const Session& session() const { return session_; }
  // Whether the notice covers the game while the guest is away.
  [[nodiscard]] bool guestAwayShown() const { return covered_.has_value(); }

  // Sends the guest what changed since he saw the screen last, then the tones; or puts up the
  // notice while he is away and takes it down when he is back or the host gave up on him.
  void showGuestOrNotice(Clock::time_point now);
  // When something is due without a key or a word of the guest's: the seat's deadlines and
  // the computer's next key.
  [[nodiscard]] std::optional<Clock::time_point> nextDue(Clock::time_point now);
  // A key at the host's side: player 1's and what either takes; on the notice, Esc gives up
  // on the guest and goes back to the name entry.
  void pressHostKey(const std::string& key);
  // Presses the computer's key once it is due at `now`.
  void pressComputerKeyWhenDue(Clock::time_point now);
  // After the transport served the seat: welcomes a guest who came, takes the guest's keys,
  // keeps his link alive and finds him lost.
  void serveGuest(Clock::time_point now);
  // Goodbye to the guest, when the game ends or the program is ended.
  void sayGoodbye(Clock::time_point now);

 private:
  std::optional<Clock::time_point> computerKeyDue(Clock::time_point now);
  void welcomeBack();
  void loseGuest();

  Console& console_;
  SoundRecord& sounds_;
  GuestSeat& seat_;
  std::function<std::string()> joinCommand_;
  Session session_;
  std::optional<Clock::time_point> computerDue_;  // when the computer's next key is pressed
  std::optional<TextScreen> shownToGuest_;        // what the guest's screen shows now
  std::optional<TextScreen> covered_;             // the game's screen under the notice
  int noticeWrongCodes_ = 0;                      // the count the notice shows
  bool gaveUp_ = false;
  bool guestWelcome_ = false;  // the guest is in and the game goes on with him
};

}  // namespace karomatik::net
