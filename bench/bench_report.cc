#include "bench_report.h"

#include <cstdio>

namespace karomatik::bench {
namespace {

Summary summaryOf(const std::map<std::string, std::vector<double>>& table,
                  const std::string& figure) {
  const auto found = table.find(figure);
  return found == table.end() ? Summary{} : summarize(found->second);
}

const char* verdict(bool met) {
  return met ? "met" : "**missed**";
}

void latencyRow(const char* label, const Summary& s) {
  std::printf("| %s | %zu | %.0f | %.0f | %.0f |\n", label, s.count, s.median, s.p99, s.worst);
}

void bytesRow(const char* label, const Summary& s) {
  std::printf("| %s | %zu | %.0f | %.0f |\n", label, s.count, s.median, s.worst);
}

}  // namespace

void Samples::add(const std::string& figure, const Burst& burst) {
  latency_[figure].push_back(std::chrono::duration<double, std::micro>(burst.latency).count());
  bytes_[figure].push_back(double(burst.bytes));
}

void Samples::addExit(const PtySession::Exit& exit) {
  rssKib_.push_back(double(exit.maxRssKib));
  if (!exit.clean) ++uncleanExits_;
}

Summary Samples::latencyMicros(const std::string& figure) const {
  return summaryOf(latency_, figure);
}

Summary Samples::bytes(const std::string& figure) const {
  return summaryOf(bytes_, figure);
}

void printReport(int runs, const std::string& term, const Samples& game, const Samples& baseline) {
  std::printf("### Terminal: %d runs each, TERM=%s, 80x25\n\n", runs, term.c_str());

  std::printf("Latency in microseconds, from exec or from the key written to the pty to the "
              "last byte of the answer.\n\n");
  std::printf("| latency | samples | median | p99 | worst |\n|---|---:|---:|---:|---:|\n");
  latencyRow("game: start-up to complete title", game.latencyMicros("start-up"));
  latencyRow("baseline: start-up to complete screen", baseline.latencyMicros("start-up"));
  latencyRow("game: cursor step", game.latencyMicros("cursor step"));
  latencyRow("game: claim (no square)", game.latencyMicros("claim"));
  latencyRow("game: claim with square(s) and repaint", game.latencyMicros("square"));
  latencyRow("game: any move key", game.latencyMicros("any move key"));
  latencyRow("game: Enter to the whole game screen", game.latencyMicros("game screen"));
  latencyRow("baseline: cursor step", baseline.latencyMicros("cursor step"));

  std::printf("\nTraffic in bytes written by the program to the terminal.\n\n");
  std::printf("| traffic | samples | median | worst |\n|---|---:|---:|---:|\n");
  bytesRow("game: title screen", game.bytes("start-up"));
  bytesRow("baseline: full screen", baseline.bytes("start-up"));
  bytesRow("game: name entry screen", game.bytes("name entry screen"));
  bytesRow("game: whole game screen", game.bytes("game screen"));
  bytesRow("game: cursor step", game.bytes("cursor step"));
  bytesRow("baseline: cursor step", baseline.bytes("cursor step"));
  bytesRow("game: claim (no square)", game.bytes("claim"));
  bytesRow("game: claim with square(s) and repaint", game.bytes("square"));
  bytesRow("game: whole scripted game (81 moves, to the result)",
           game.bytes("whole scripted game"));

  const Summary gameRss = game.maxRssKib();
  const Summary baseRss = baseline.maxRssKib();
  std::printf("\n| resources | game | baseline |\n|---|---:|---:|\n");
  std::printf("| idle CPU, share of one core over the idle period | %.3f %% | %.3f %% |\n",
              100 * game.idleShare(), 100 * baseline.idleShare());
  std::printf("| peak RSS, median (worst) | %.0f KiB (%.0f) | %.0f KiB (%.0f) |\n",
              gameRss.median, gameRss.worst, baseRss.median, baseRss.worst);
  std::printf("| runs that did not end cleanly | %d | %d |\n", game.uncleanExits(),
              baseline.uncleanExits());

  const double startRatio =
      game.latencyMicros("start-up").median / baseline.latencyMicros("start-up").median;
  const double keyRatio =
      game.latencyMicros("any move key").median / baseline.latencyMicros("cursor step").median;
  const double p99Ms = game.latencyMicros("any move key").p99 / 1000;
  const double stepRatio = game.bytes("cursor step").median / baseline.bytes("cursor step").median;
  const double screenBytes = game.bytes("game screen").worst;
  const double idlePercent = 100 * game.idleShare();
  const double rssMib = gameRss.worst / 1024;

  std::printf("\n| goal | measured | |\n|---|---:|---|\n");
  std::printf("| start-up <= 1.5x baseline (medians) | %.2fx | %s |\n", startRatio,
              verdict(startRatio <= 1.5));
  std::printf("| key latency <= 1.5x baseline (medians) | %.2fx | %s |\n", keyRatio,
              verdict(keyRatio <= 1.5));
  std::printf("| key latency p99 < 2 ms | %.3f ms | %s |\n", p99Ms, verdict(p99Ms < 2));
  std::printf("| cursor step bytes <= 1.2x baseline (medians) | %.2fx | %s |\n", stepRatio,
              verdict(stepRatio <= 1.2));
  std::printf("| whole game screen <= 6 KB (worst) | %.0f B | %s |\n", screenBytes,
              verdict(screenBytes <= 6144));
  std::printf("| idle < 0.5 %% of one core | %.3f %% | %s |\n", idlePercent,
              verdict(idlePercent < 0.5));
  std::printf("| max RSS < 8 MB (worst) | %.1f MiB | %s |\n", rssMib, verdict(rssMib < 8));
}

}  // namespace karomatik::bench
