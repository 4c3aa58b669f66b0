/*
 * Plays the joining side as a state machine driven by take(): the first host message goes to the
 * handshake and queues a reply, the second yields the channel, and later ones are opened through
 * it and change the screen, the status and the tones. Everything to be sent, handshake reply and
 * sealed game messages alike, waits in one queue for nextOutgoing(). Sealing needs the channel, so
 * keys, heartbeats and goodbyes go out only while playing.
 */
#include "frontends/web/online/online_guest.h"

#include <chrono>

#include "frontends/net/game_messages.h"
#include "frontends/net/join_code.h"
#include "frontends/web/key_names.h"

namespace karomatik::web {

OnlineGuest::OnlineGuest(std::string_view code) {
  net::SecretText typed(code);
  for (char* ch = typed.data(); ch != typed.data() + typed.size(); ++ch) {
    if (*ch >= 'A' && *ch <= 'Z') *ch = static_cast<char>(*ch - 'A' + 'a');
  }
  // The length is checked on `code` itself, so an overlong code is refused whatever the copy holds
  // of it.
  codeForm_ = code.size() <= net::SecretText::kCapacity && net::isJoinCode(typed.view());
  if (codeForm_) {
    handshake_ = std::make_unique<net::GuestHandshake>(typed.view());
  } else {
    stage_ = Stage::ended;
    failure_ = net::JoinFailure::wrongCode;
  }
}

bool OnlineGuest::take(std::string_view message, double nowMs) {
  // A code of the wrong form leaves handshake_ null and the stage ended, so this return also keeps
  // takeHandshake() from using a null pointer.
  if (stage_ == Stage::ended) return false;
  if (stage_ != Stage::playing) return takeHandshake(message);
  const std::optional<std::string> opened = channel_.opener->open(message);
  if (!opened || !takeGameMessage(*opened, nowMs)) {
    stage_ = Stage::ended;
    return false;
  }
  return true;
}

bool OnlineGuest::takeHandshake(std::string_view message) {
  if (stage_ == Stage::awaitingHello) {
    net::GuestHandshake::Reply reply = handshake_->takeHello(message);
    if (reply.failure != net::JoinFailure::none) {
      failure_ = reply.failure;
      stage_ = Stage::ended;
      return false;
    }
    outbox_.push_back(std::move(reply.bytes));
    stage_ = Stage::awaitingAnswer;
    return true;
  }
  net::GuestHandshake::Joined joined = handshake_->takeAnswer(message);
  // The handshake is finished whether the answer holds or not; the stage set below, ended or
  // playing, keeps take() from coming back to it.
  handshake_.reset();
  if (joined.failure != net::JoinFailure::none) {
    failure_ = joined.failure;
    stage_ = Stage::ended;
    return false;
  }
  channel_ = std::move(joined.channel);
  stage_ = Stage::playing;
  return true;
}

// What the terminal's guest does with each message of the host; false for one a host never
// sends or an update that does not pass the checks.
bool OnlineGuest::takeGameMessage(const std::string& message, double nowMs) {
  const net::HostMessage taken = net::takeHostMessage(message, screen_);
  switch (taken.effect) {
    case net::HostMessage::Effect::tone:
      tones_.push_back(taken.tone);
      break;
    case net::HostMessage::Effect::beep:
      if (net::beepSounds(lastBeep_, std::chrono::duration<double, std::milli>(nowMs))) {
        tones_.push_back(kBeepTone);
      }
      break;
    case net::HostMessage::Effect::bye:
      // A goodbye is a proper message, so take() returns true for it although the stage is now
      // ended.
      hostEnded_ = true;
      stage_ = Stage::ended;
      break;
    case net::HostMessage::Effect::refused:
      return false;
    case net::HostMessage::Effect::shown:
      (void)reader_.read(screen_);
      break;
    case net::HostMessage::Effect::none:
      break;
  }
  return true;
}

bool OnlineGuest::press(std::string_view keyName) {
  const std::optional<std::string> key = keyForName(keyName);
  if (stage_ != Stage::playing || !key || !net::isGameKey(*key)) return false;
  send(net::keyMessage(*key));
  return true;
}

bool OnlineGuest::tap(int row, int col) {
  bool sent = false;
  // press() stands before `|| sent` so that it runs for each key; the other way round, the first
  // key sent would keep the second from being tried.
  for (const std::string& name : taps_.keysFor(screen_, row, col)) sent = press(name) || sent;
  return sent;
}

void OnlineGuest::heartbeat() {
  if (stage_ == Stage::playing) send(net::bareMessage(net::MessageKind::heartbeat));
}

void OnlineGuest::leave() {
  // The goodbye is queued before the stage ends and can still be fetched afterwards; a second call
  // finds the stage ended and queues nothing.
  if (stage_ == Stage::playing) send(net::bareMessage(net::MessageKind::bye));
  stage_ = Stage::ended;
}

void OnlineGuest::send(std::string_view message) {
  // Sealed on queueing, so the outbox keeps the messages in the order they were sealed.
  outbox_.push_back(channel_.sealer->seal(message));
}

std::optional<std::string> OnlineGuest::nextOutgoing() {
  if (outbox_.empty()) return std::nullopt;
  std::string next = std::move(outbox_.front());
  outbox_.pop_front();
  return next;
}

std::vector<Tone> OnlineGuest::takeTones() {
  std::vector<Tone> taken;
  taken.swap(tones_);
  return taken;
}

}  // namespace karomatik::web
