// The guest's side of a game with a friend elsewhere, as the page plays it through the relay:
// the same handshake, sealed streams, messages and checks of every update as the terminal's
// guest, over whole messages (the relay's WebSocket carries one frame each) instead of a
// socket. No clock and no transport here: the page's worker passes the host's messages in,
// sends what the outbox holds and calls for the heartbeat when two quiet seconds have passed.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen.h"
#include "console/tone.h"
#include "frontends/net/handshake.h"
#include "frontends/web/online/guest_taps.h"
#include "frontends/web/online/screen_status.h"

namespace karomatik::web {

class OnlineGuest {
 public:
  enum class Stage { awaitingHello, awaitingAnswer, playing, ended };

  // A guest who knows `code` (as typed: capitals count as small letters); codeForm() is false,
  // and nothing is to be done, when it has not the form of a join code.
  explicit OnlineGuest(std::string_view code);

  [[nodiscard]] bool codeForm() const { return codeForm_; }
  [[nodiscard]] Stage stage() const { return stage_; }
  // Why the join failed (once ended before playing), or none.
  [[nodiscard]] net::JoinFailure failure() const { return failure_; }
  // Whether the host said goodbye (the game ended there), once ended while playing.
  [[nodiscard]] bool hostEnded() const { return hostEnded_; }

  // Takes one message of the host, received at `nowMs` (milliseconds of any steady clock:
  // beeps closer together than one beep's length sound as one). False when it breaks the protocol
  // (a handshake that does not hold, a frame that does not open, an update that does not pass the
  // checks): the connection is over then, as it is for the terminal's guest.
  bool take(std::string_view message, double nowMs);
  // Sends the key named as the page names them (for this guest's player only: the host
  // decides whose key counts); false for a name that is no key of the game.
  bool press(std::string_view keyName);
  // A tap on screen cell `row`, `col` (1-based), sent as the keys it stands for on the screen
  // the host sent last (guest_taps.h); false when none is sent.
  bool tap(int row, int col);
  // A heartbeat, when the page's two quiet seconds have passed.
  void heartbeat();
  // Goodbye to the host (the page is closed or the player gave up).
  void leave();

  // The messages to send, oldest first, each one relay frame.
  [[nodiscard]] std::optional<std::string> nextOutgoing();
  [[nodiscard]] const TextScreen& screen() const { return screen_; }
  // What the screens the host sent tell of the game, for the page's words.
  [[nodiscard]] const ScreenStatus& status() const { return reader_.status(); }
  // The tones asked for since the last call (a beep as the beep's tone).
  [[nodiscard]] std::vector<Tone> takeTones();

 private:
  bool takeHandshake(std::string_view message);
  bool takeGameMessage(const std::string& message, double nowMs);
  void send(std::string_view message);

  bool codeForm_ = false;
  Stage stage_ = Stage::awaitingHello;
  net::JoinFailure failure_ = net::JoinFailure::none;
  bool hostEnded_ = false;
  std::unique_ptr<net::GuestHandshake> handshake_;
  net::SecureChannel channel_;
  std::deque<std::string> outbox_;
  TextScreen screen_;
  GuestTaps taps_;
  ScreenStatusReader reader_;
  std::vector<Tone> tones_;
  std::optional<std::chrono::duration<double, std::milli>> lastBeep_;
};

}  // namespace karomatik::web
