/*
 * Arriving bytes are decoded at once into a queue of keys, while an unfinished sequence stays in
 * bytes_ until more bytes complete it or settle finds its time run out.
 */
#include "frontends/terminal/key_input.h"

#include <algorithm>

#include "frontends/terminal/key_decoder.h"

namespace karomatik {

void KeyInput::addBytes(std::string_view bytes, Clock::time_point now) {
  // An empty read must not restart the escape time.
  if (bytes.empty()) return;
  bytes_.append(bytes);
  lastArrival_ = now;
  decodeWaiting();
}

void KeyInput::settle(Clock::time_point now) {
  while (!bytes_.empty() && now - lastArrival_ >= kEscapeTime) {
    const DecodedKey stalled = decodeStalledKey(bytes_);
    if (stalled.status == DecodeStatus::kComplete) keys_.push_back(stalled.key);
    bytes_.erase(0, stalled.length);
    // What follows a decided key or a dropped sequence is read afresh.
    decodeWaiting();
  }
}

std::optional<std::string> KeyInput::takeKey() {
  if (keys_.empty()) return std::nullopt;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::optional<KeyInput::Clock::duration> KeyInput::timeToSettle(Clock::time_point now) const {
  if (bytes_.empty()) return std::nullopt;
  // An overdue sequence gives zero: 50 ms after the last byte the result is 0, not -10 ms.
  return std::max(Clock::duration::zero(), lastArrival_ + kEscapeTime - now);
}

void KeyInput::decodeWaiting() {
  std::size_t used = 0;
  while (used < bytes_.size()) {
    const DecodedKey got = decodeKey(std::string_view(bytes_).substr(used));
    if (got.status == DecodeStatus::kPartial) break;
    if (got.status == DecodeStatus::kComplete) keys_.push_back(got.key);
    used += got.length;
  }
  // For ESC [ A x ESC this erases 4 bytes and keeps the last ESC; settle and timeToSettle rely on
  // the rest being one unfinished sequence.
  bytes_.erase(0, used);
}

}  // namespace karomatik
