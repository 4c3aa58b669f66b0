// The PC speaker: a queue of up to 32 tones that a player thread of its own plays in order
// through a ToneSink, while the game goes on. The thread starts with the first tone; the
// speaker's end cuts the tone playing short.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "console/tone.h"

namespace karomatik {

class Speaker {
 public:
  static constexpr std::size_t kQueueLimit = 32;
  // After the queue runs dry the sink's idle() is called at once and then this often for a
  // few more times (so a device can be released after a quiet while); then the player
  // sleeps until the next tone.
  static constexpr std::chrono::seconds kIdleRecall{1};
  static constexpr int kIdleRecalls = 5;

  // Takes `sink`, which the player thread owns once it runs; starts nothing yet. Requires:
  // sink not null.
  explicit Speaker(std::unique_ptr<ToneSink> sink);
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;
  // Drops the tones still waiting, stops the sink (the tone playing ends at once), and stops
  // the player.
  ~Speaker();

  // Queues `tone` behind the others and returns at once (the first starts the player, which
  // prepares the sink before it plays); while kQueueLimit tones are waiting it first blocks
  // until the player takes the next one.
  void playTone(const Tone& tone);
  // Queues `tone` unless kQueueLimit tones are waiting, and never blocks; whether it was
  // queued. For tones that come from outside (the network), which must not hold up the game.
  bool offerTone(const Tone& tone);
  // Blocks until every queued tone has played.
  void waitUntilPlayed();
  // Whether the tones are heard (the sink's answer, once its prepare() is done: this starts
  // the player when no tone has, and waits for it); may be asked from any thread.
  [[nodiscard]] bool audible();

 private:
  void playQueuedTones();
  // Starts the player thread unless it runs. Requires: mutex_ held by `lock`.
  void startPlayer(const std::unique_lock<std::mutex>& lock);

  std::unique_ptr<ToneSink> sink_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Tone> waiting_;
  bool playing_ = false;
  bool prepared_ = false;
  bool stopping_ = false;
  std::thread player_;  // started by the first tone or question
};

}  // namespace karomatik
