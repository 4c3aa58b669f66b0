// The console of the browser: the screen model as the page draws it, tones kept for the page
// to play, and a clock the page sets. Keys come from the page, never from a wait.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/tone.h"

namespace karomatik {

class WebConsole final : public Console {
 public:
  // `clock` is the local time of day as "hh:mm:ss", which seeds the game.
  explicit WebConsole(std::string clock) : clock_(std::move(clock)) {}

  void playTone(int hz, double ticks) override { tones_.push_back(Tone{hz, ticks}); }
  [[nodiscard]] std::string clockTime() override { return clock_; }

  // The tones queued since the page last took them, oldest first; the queue is emptied.
  [[nodiscard]] std::vector<Tone> takeTones() { return std::exchange(tones_, {}); }

 private:
  std::string clock_;
  std::vector<Tone> tones_;
};

}  // namespace karomatik
