// Keys typed at the terminal: the bytes read so far, decoded into a queue of keys in the
// order they were typed, and the escape time that tells a lone Esc from a sequence.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace karomatik {

class KeyInput {
 public:
  using Clock = std::chrono::steady_clock;
  // A sequence left half-received this long is decided (a lone ESC becomes Esc).
  static constexpr std::chrono::milliseconds kEscapeTime{40};

  // Appends bytes that arrived at `now` and decodes every key they complete.
  void addBytes(std::string_view bytes, Clock::time_point now);
  // Decides a half-received sequence whose escape time has run out by `now`.
  void settle(Clock::time_point now);
  // Takes the oldest decoded key; nothing when no whole key is waiting.
  [[nodiscard]] std::optional<std::string> takeKey();
  // How long after `now` a half-received sequence will be decided; nothing when no bytes
  // are waiting for the rest of a sequence.
  [[nodiscard]] std::optional<Clock::duration> timeToSettle(Clock::time_point now) const;
  [[nodiscard]] bool hasKey() const { return !keys_.empty(); }
  // Forgets every decoded key; a half-received sequence stays to be completed.
  void dropKeys() { keys_.clear(); }

 private:
  void decodeWaiting();

  std::string bytes_;
  std::deque<std::string> keys_;
  Clock::time_point lastArrival_{};
};

}  // namespace karomatik
