// The measurements of one program over all runs, and the Markdown report that sets the
// game's figures beside the baseline's and checks them against the goals.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "pty_session.h"

namespace karomatik::bench {

class Samples {
 public:
  // One answer to an event of kind `figure`: its latency and its bytes.
  void add(const std::string& figure, const Burst& burst);
  // A byte count that belongs to no single key (such as a whole game).
  void addBytes(const std::string& figure, double bytes) { bytes_[figure].push_back(bytes); }
  void addExit(const PtySession::Exit& exit);
  void setIdleShare(double share) { idleShare_ = share; }

  [[nodiscard]] Summary latencyMicros(const std::string& figure) const;
  [[nodiscard]] Summary bytes(const std::string& figure) const;
  [[nodiscard]] Summary maxRssKib() const { return summarize(rssKib_); }
  [[nodiscard]] double idleShare() const { return idleShare_; }
  // Whether every run ended by itself with status 0 (so the key script stayed in step).
  [[nodiscard]] bool allExitsClean() const { return uncleanExits_ == 0; }
  [[nodiscard]] int uncleanExits() const { return uncleanExits_; }

 private:
  std::map<std::string, std::vector<double>> latency_;
  std::map<std::string, std::vector<double>> bytes_;
  std::vector<double> rssKib_;
  double idleShare_ = 0;
  int uncleanExits_ = 0;
};

// Prints the figures and the goals to stdout; `staticGame`, when not null, is the game built
// with the C++ runtime linked in, whose start-up and memory are set beside the others.
void printReport(int runs, const std::string& term, const Samples& game, const Samples& baseline,
                 const Samples* staticGame);

}  // namespace karomatik::bench
