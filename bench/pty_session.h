// One program running on an 80x25 pseudo-terminal of its own, driven like a player would:
// keys written to it, its output read until it goes quiet, its CPU time and peak memory read.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

namespace karomatik::bench {

using Clock = std::chrono::steady_clock;

// What the program wrote in answer to one event.
struct Burst {
  std::size_t bytes = 0;
  std::string output;  // the bytes themselves
  // From the event (exec or key written) to the last byte read; zero when nothing came.
  Clock::duration latency{};
};

class PtySession {
 public:
  // Starts `program` (no arguments) with TERM=`term` on a new 80x25 pseudo-terminal.
  // Throws std::runtime_error when the terminal or the process cannot be made.
  PtySession(const std::string& program, const std::string& term);
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;
  // Kills the program if it still runs.
  ~PtySession();

  // The first screen: everything written from the start until `quiet` passes without output.
  [[nodiscard]] Burst readStartUp(std::chrono::milliseconds quiet);
  // Writes `bytes` as one key and reads its answer until `quiet` passes without output.
  [[nodiscard]] Burst pressKey(std::string_view bytes, std::chrono::milliseconds quiet);
  // Reads and drops output for `period`, the way a terminal waits while nobody types.
  void idle(std::chrono::milliseconds period);
  // CPU seconds (user and system, all threads) the program has used so far.
  [[nodiscard]] double cpuSeconds() const;
  // Waits up to `limit` for the program to exit, killing it after that; returns its peak
  // resident memory in KiB and whether it exited by itself with status 0.
  struct Exit {
    long maxRssKib = 0;
    bool clean = false;
  };
  [[nodiscard]] Exit finish(std::chrono::milliseconds limit);

 private:
  // Reads until `quiet` has passed since the last byte (or the terminal closed).
  Burst drain(Clock::time_point since, std::chrono::milliseconds quiet);

  int master_ = -1;
  pid_t pid_ = -1;
  Clock::time_point started_;
  bool closed_ = false;
};

}  // namespace karomatik::bench
