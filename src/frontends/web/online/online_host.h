// The host's side of a game with a friend elsewhere, as the page plays it through the relay:
// the session runs here (player 1 at this page, player 2 at the guest's), on the same guest's
// seat and host's play as the terminal's host, over whole messages instead of sockets. The
// relay carries one guest's connection at a time: the page says when one arrives or leaves,
// passes his frames in and the time, sends what the outbox holds, and tells the relay to drop
// the guest whenever dropGuest() says so. Until the first guest is in, the program waits for
// him on a screen of its own, as the terminal's host waits before his game starts.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/tone.h"
#include "frontends/net/guest_seat.h"
#include "frontends/net/host_play.h"
#include "frontends/net/sound_record.h"

namespace karomatik::web {

class OnlineHost {
 public:
  // Starts the program seeded from `clock` ("hh:mm:ss") at `nowMs` (milliseconds of any steady
  // clock) with a fresh join code; a guest who is away joins again by `joinCommand`.
  OnlineHost(std::string clock, std::string joinCommand, double nowMs);
  OnlineHost(const OnlineHost&) = delete;
  OnlineHost& operator=(const OnlineHost&) = delete;

  // The relay says a guest arrived (his connection begins) or left (it ended).
  void guestArrived(double nowMs);
  void guestLeft(double nowMs);
  // A frame of the guest's connection.
  void take(std::string_view frame, double nowMs);
  // The guest's connection broke its framing (a message above a frame's cap): it ends, and
  // the relay is to drop him.
  void breakConnection(double nowMs);
  // A key at this page, named as key_names.h names them: player 1's and what either takes;
  // false for a name that is no key.
  bool press(std::string_view keyName, double nowMs);
  // Time passed: deadlines of the seat, the guest's heartbeat and the computer's key.
  void tick(double nowMs);
  // When tick has something to do next (milliseconds on the caller's clock), if ever.
  [[nodiscard]] std::optional<double> nextDueMs(double nowMs);

  // The frames to send on the guest's connection, oldest first.
  [[nodiscard]] std::optional<std::string> nextOutgoing();
  // Whether the game ended the guest's connection since the last call: the relay is to drop
  // him, once the frames before have gone.
  [[nodiscard]] bool dropGuest();

  // The code a guest joins with now; empty while a guest plays.
  [[nodiscard]] std::string_view code() const { return seat_.code(); }
  [[nodiscard]] bool guestPlaying() const { return seat_.guestIn(); }
  [[nodiscard]] int wrongCodes() const { return seat_.wrongCodes(); }
  // Whether the game has begun (the first guest came) and whether the program has ended.
  [[nodiscard]] bool started() const { return play_.has_value(); }
  [[nodiscard]] bool finished() const { return play_ && play_->finished(); }
  // Whether this page's player is asked for his name (the page then offers its name field).
  [[nodiscard]] bool nameAskedHere() const;
  // The session whose screen this page shows, for the page's words: none while the program
  // waits for the first guest, the notice covers the game or the program has ended.
  [[nodiscard]] const Session* shownSession() const;
  [[nodiscard]] const TextScreen& screen() const { return console_.screen(); }
  [[nodiscard]] std::vector<Tone> takeTones() { return console_.takeTones(); }

 private:
  // The page's console: the screen, its tones for this page and their record for the guest.
  class HostPageConsole final : public Console {
   public:
    explicit HostPageConsole(std::string clock) : clock_(std::move(clock)) {}
    void playTone(int hz, double ticks) override;
    void beep() override;
    [[nodiscard]] std::string clockTime() override { return clock_; }
    [[nodiscard]] std::vector<Tone> takeTones();
    net::SoundRecord sounds;

   private:
    std::string clock_;
    std::vector<Tone> tones_;
  };

  void settle(net::Clock::time_point now);
  void drawWaiting();
  void collectOutgoing();

  HostPageConsole console_;
  net::GuestSeat seat_;
  std::function<std::string()> joinCommand_;
  std::optional<net::HostPlay> play_;
  std::optional<net::ConnectionId> connection_;  // the guest's at the relay, while it lasts
  net::ConnectionId nextConnection_ = 1;
  std::deque<std::string> outbox_;
  bool drop_ = false;
  bool saidGoodbye_ = false;
  int waitingWrongCodes_ = -1;  // the count the waiting screen shows
};

}  // namespace karomatik::web
