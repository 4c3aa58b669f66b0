// The functions the online worker calls as a host: one game at a time, the relay's words and
// the guest's frames in, the frames to send, whether to drop the guest, the code and the
// screen out of the module's memory.
#include <emscripten/emscripten.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/net/frames.h"
#include "frontends/net/secret.h"
#include "frontends/web/online/guest_taps.h"
#include "frontends/web/online/online_host.h"
#include "frontends/web/screen_cells.h"
#include "frontends/web/status_words.h"

namespace {

std::unique_ptr<karomatik::web::OnlineHost> host;
karomatik::web::GuestTaps taps;
std::string channel;
std::string incoming;
std::string outgoing;
std::string code;
karomatik::web::ScreenCells cells;
std::string rowText;
std::vector<std::int32_t> tones;
karomatik::web::StatusWords status;
std::string playerName;

}  // namespace

extern "C" {

// A fresh channel id of 128 random bits, as 32 hexadecimal digits.
EMSCRIPTEN_KEEPALIVE const char* online_host_channel() {
  karomatik::net::startCrypto();
  std::array<unsigned char, 16> id{};
  randombytes_buf(id.data(), id.size());
  channel.assign(id.size() * 2 + 1, '\0');
  (void)sodium_bin2hex(channel.data(), channel.size(), id.data(), id.size());
  channel.pop_back();
  return channel.c_str();
}

// Starts the host's program seeded from `clock` with a fresh code; the notice names
// `joinCommand` as the guest's way back in.
EMSCRIPTEN_KEEPALIVE void online_host_start(const char* clock, const char* joinCommand,
                                            double nowMs) {
  host = std::make_unique<karomatik::web::OnlineHost>(clock, joinCommand, nowMs);
}

EMSCRIPTEN_KEEPALIVE void online_host_guest_arrived(double nowMs) {
  host->guestArrived(nowMs);
}

EMSCRIPTEN_KEEPALIVE void online_host_guest_left(double nowMs) {
  host->guestLeft(nowMs);
}

// Room for the guest's next frame of `size` bytes, or null for one above a frame's cap.
EMSCRIPTEN_KEEPALIVE char* online_host_incoming(int size) {
  if (size < 0 || static_cast<std::size_t>(size) > karomatik::net::kMaxFrameBytes) return nullptr;
  incoming.assign(static_cast<std::size_t>(size), '\0');
  return incoming.data();
}

EMSCRIPTEN_KEEPALIVE void online_host_take(double nowMs) {
  host->take(incoming, nowMs);
}

// A message of the guest's above a frame's cap (online_host_incoming gave no room for it).
EMSCRIPTEN_KEEPALIVE void online_host_break(double nowMs) {
  host->breakConnection(nowMs);
}

EMSCRIPTEN_KEEPALIVE int online_host_press(const char* name, double nowMs) {
  return host->press(name, nowMs) ? 1 : 0;
}

// A tap at this page on screen cell `row`, `col`: the keys it stands for on the screen shown,
// as the guest's page makes them; whether any was taken.
EMSCRIPTEN_KEEPALIVE int online_host_tap(int row, int col, double nowMs) {
  bool taken = false;
  for (const std::string& key : taps.keysFor(host->screen(), row, col)) {
    taken = host->press(key, nowMs) || taken;
  }
  return taken ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void online_host_tick(double nowMs) {
  host->tick(nowMs);
}

// When the next tick is due (on the caller's clock), or -1 for never.
EMSCRIPTEN_KEEPALIVE double online_host_next_due(double nowMs) {
  const std::optional<double> due = host->nextDueMs(nowMs);
  return due ? *due : -1;
}

// The next frame to send (its size in online_host_outgoing_size), or null when none is.
EMSCRIPTEN_KEEPALIVE const char* online_host_next_outgoing() {
  std::optional<std::string> next = host->nextOutgoing();
  if (!next) return nullptr;
  outgoing = std::move(*next);
  return outgoing.data();
}

EMSCRIPTEN_KEEPALIVE int online_host_outgoing_size() {
  return static_cast<int>(outgoing.size());
}

EMSCRIPTEN_KEEPALIVE int online_host_drop_guest() {
  return host->dropGuest() ? 1 : 0;
}

// The code a guest joins with now, empty while one plays.
EMSCRIPTEN_KEEPALIVE const char* online_host_code() {
  code = host->code();
  return code.c_str();
}

EMSCRIPTEN_KEEPALIVE int online_host_wrong_codes() {
  return host->wrongCodes();
}

// 0 waiting for the first guest, 1 playing with him, 2 his away, 3 the program ended.
EMSCRIPTEN_KEEPALIVE int online_host_stage() {
  if (host->finished()) return 3;
  if (!host->started()) return 0;
  return host->guestPlaying() ? 1 : 2;
}

// The game this page shows in the words karomatik_status gives the page; the topic of the
// name entry only while this page's player names himself (the page offers its name field
// there), and none while no game is shown.
EMSCRIPTEN_KEEPALIVE const std::int32_t* online_host_status() {
  const karomatik::Session* session = host->shownSession();
  if (!session) {
    karomatik::web::putStatus({}, status);
    return status.data();
  }
  const auto topic = session->game().keys.topic();
  const bool someoneElsesName = topic == karomatik::HelpTopic::names && !host->nameAskedHere();
  karomatik::web::putStatus(
      karomatik::web::wordsOfGame(session->game().state,
                                  someoneElsesName ? -1 : static_cast<int>(topic),
                                  session->computerKeyDelay().has_value(), session->helpShown()),
      status);
  return status.data();
}

// Player `player`'s name (1 or 2), valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* online_host_player_name(int player) {
  const karomatik::Session* session = host->shownSession();
  playerName =
      session ? session->game()
                    .state.playerNames[player == karomatik::kSecondPlayer ? karomatik::kSecondPlayer
                                                                          : karomatik::kFirstPlayer]
              : std::string();
  return playerName.c_str();
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* online_host_cells() {
  karomatik::web::putCells(host->screen(), cells);
  return cells.data();
}

EMSCRIPTEN_KEEPALIVE const char* online_host_row_text(int row) {
  rowText = host->screen().rowText(row);
  return rowText.c_str();
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* online_host_take_tones() {
  karomatik::web::putTones(host->takeTones(), tones);
  return tones.data();
}

EMSCRIPTEN_KEEPALIVE int online_host_tone_count() {
  return static_cast<int>(tones.size() / 2);
}

}  // extern "C"
