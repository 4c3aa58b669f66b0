// The functions the online worker calls: one guest at a time, the host's messages in, the
// messages to send and the screen to draw out of the module's memory.
#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/net/frames.h"
#include "frontends/web/online/online_guest.h"
#include "frontends/web/screen_cells.h"
#include "frontends/web/status_words.h"

namespace {

std::unique_ptr<karomatik::web::OnlineGuest> guest;
std::string incoming;
std::string outgoing;
karomatik::web::ScreenCells cells;
std::string rowText;
karomatik::web::StatusWords status;
std::string playerName;
std::vector<std::int32_t> tones;

}  // namespace

extern "C" {

// A new guest who knows `code`; false when the code has not the form of a join code.
EMSCRIPTEN_KEEPALIVE int online_guest_start(const char* code) {
  guest = std::make_unique<karomatik::web::OnlineGuest>(code);
  return guest->codeForm() ? 1 : 0;
}

// Room for the host's next message of `size` bytes, or null for one above a frame's cap.
EMSCRIPTEN_KEEPALIVE char* online_incoming(int size) {
  if (size < 0 || static_cast<std::size_t>(size) > karomatik::net::kMaxFrameBytes) return nullptr;
  incoming.assign(static_cast<std::size_t>(size), '\0');
  return incoming.data();
}

// Takes the message written into online_incoming's room; false when it ends the connection.
EMSCRIPTEN_KEEPALIVE int online_guest_take(double nowMs) {
  return guest->take(incoming, nowMs) ? 1 : 0;
}

// 0 waiting for the hello, 1 for the answer, 2 playing, 3 ended.
EMSCRIPTEN_KEEPALIVE int online_guest_stage() {
  return static_cast<int>(guest->stage());
}

// How the join failed: 0 none, 1 busy, 2 taken, 3 wrong code, 4 another version, 5 no answer.
EMSCRIPTEN_KEEPALIVE int online_guest_failure() {
  return static_cast<int>(guest->failure());
}

EMSCRIPTEN_KEEPALIVE int online_guest_host_ended() {
  return guest->hostEnded() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int online_guest_press(const char* name) {
  return guest->press(name) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int online_guest_tap(int row, int col) {
  return guest->tap(row, col) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void online_guest_heartbeat() {
  guest->heartbeat();
}

EMSCRIPTEN_KEEPALIVE void online_guest_leave() {
  guest->leave();
}

// The next message to send (its size in online_outgoing_size), or null when none is.
EMSCRIPTEN_KEEPALIVE const char* online_next_outgoing() {
  std::optional<std::string> next = guest->nextOutgoing();
  if (!next) return nullptr;
  outgoing = std::move(*next);
  return outgoing.data();
}

EMSCRIPTEN_KEEPALIVE int online_outgoing_size() {
  return static_cast<int>(outgoing.size());
}

// What the host's screens tell of the game, in the words karomatik_status gives the page.
EMSCRIPTEN_KEEPALIVE const std::int32_t* online_status() {
  karomatik::web::putStatus(guest->status().game, status);
  return status.data();
}

// Player `player`'s name (1 or 2) as the game screen shows it, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* online_player_name(int player) {
  playerName = guest->status().names[player == karomatik::kSecondPlayer ? karomatik::kSecondPlayer
                                                                        : karomatik::kFirstPlayer];
  return playerName.c_str();
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* online_cells() {
  karomatik::web::putCells(guest->screen(), cells);
  return cells.data();
}

// Row `row` (1 to 25) as UTF-8 text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* online_row_text(int row) {
  rowText = guest->screen().rowText(row);
  return rowText.c_str();
}

// The tones asked for since the last call, as online_tone_count() pairs of frequency and
// length in thousandths of a tick.
EMSCRIPTEN_KEEPALIVE const std::int32_t* online_take_tones() {
  karomatik::web::putTones(guest->takeTones(), tones);
  return tones.data();
}

EMSCRIPTEN_KEEPALIVE int online_tone_count() {
  return static_cast<int>(tones.size() / 2);
}

}  // extern "C"
