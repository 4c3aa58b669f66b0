/*
 * Hands tones from the calling threads to one player thread through a queue under a mutex. A
 * single condition variable announces every change of state, so each waiter checks its own
 * condition again and notifications go to all. The sink prepares, plays and idles with the mutex
 * free, so callers can queue tones meanwhile.
 */
#include "frontends/terminal/speaker.h"

#include <cassert>
#include <utility>

namespace karomatik {

Speaker::Speaker(std::unique_ptr<ToneSink> sink) : sink_(std::move(sink)) {
  assert(sink_ != nullptr);
}

Speaker::~Speaker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.clear();
  }
  changed_.notify_all();
  // Comes after stopping_ is set: the player then leaves its loop when the interrupted play
  // returns, instead of taking another tone.
  sink_->stop();
  if (player_.joinable()) player_.join();
}

void Speaker::playTone(const Tone& tone) {
  std::unique_lock lock(mutex_);
  startPlayer(lock);
  changed_.wait(lock, [this] { return waiting_.size() < kQueueLimit || stopping_; });
  if (stopping_) return;
  waiting_.push_back(tone);
  changed_.notify_all();
}

bool Speaker::offerTone(const Tone& tone) {
  std::unique_lock lock(mutex_);
  startPlayer(lock);
  if (waiting_.size() >= kQueueLimit || stopping_) return false;
  waiting_.push_back(tone);
  changed_.notify_all();
  return true;
}

void Speaker::waitUntilPlayed() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return (waiting_.empty() && !playing_) || stopping_; });
}

bool Speaker::audible() {
  std::unique_lock lock(mutex_);
  startPlayer(lock);
  changed_.wait(lock, [this] { return prepared_ || stopping_; });
  return sink_->audible();
}

void Speaker::startPlayer(const std::unique_lock<std::mutex>& lock) {
  assert(lock.owns_lock());
  (void)lock;
  if (player_.joinable() || stopping_) return;
  player_ = std::thread([this] { playQueuedTones(); });
}

void Speaker::playQueuedTones() {
  sink_->prepare();
  std::unique_lock lock(mutex_);
  prepared_ = true;
  changed_.notify_all();
  int idleRecallsLeft = 0;
  while (!stopping_) {
    if (waiting_.empty()) {
      if (idleRecallsLeft == 0) {
        changed_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
      } else if (!changed_.wait_for(lock, kIdleRecall,
                                    [this] { return !waiting_.empty() || stopping_; })) {
        --idleRecallsLeft;
        lock.unlock();
        sink_->idle();
        lock.lock();
      }
      continue;
    }
    const Tone tone = waiting_.front();
    waiting_.pop_front();
    playing_ = true;
    // A place in the queue is free now, which may release a caller blocked in playTone.
    changed_.notify_all();
    lock.unlock();
    sink_->play(tone);
    lock.lock();
    if (waiting_.empty() && !stopping_) {
      lock.unlock();
      sink_->idle();
      lock.lock();
      // With no new tone, idle() thus runs six times: once just now and five more at one-second
      // intervals.
      idleRecallsLeft = kIdleRecalls;
    }
    // Cleared only after idle(), so waitUntilPlayed also waits for that call after the last tone.
    playing_ = false;
    changed_.notify_all();
  }
}

}  // namespace karomatik
