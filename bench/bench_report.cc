/*
 * Gathers latencies, byte counts, peak memory and exit states run by run, then prints them as
 * Markdown tables and checks them against fixed goals. Samples are filed under a figure's name,
 * and the report looks them up by the same text, so the names used when adding and when printing
 * must match exactly. Statistics are worked out from the raw samples on request, so printReport
 * belongs after the last run. The goals set the game's medians against the baseline's, or hold a
 * worst or p99 value to an absolute limit.
 */
#include "bench_report.h"

#include <cstdio>
#include <initializer_list>

namespace karomatik::bench {
namespace {

// A name that was never added gives a summary of zeros, so a misspelt figure shows up as a row
// with 0 samples, not as an error.
Summary summaryOf(const std::map<std::string, std::vector<double>>& table,
                  const std::string& figure) {
  const auto found = table.find(figure);
  return found == table.end() ? Summary{} : summarize(found->second);
}

const char* verdict(bool met) {
  return met ? "met" : "**missed**";
}

// One line of a table: the samples of `figure` from one program, shown under `label`.
struct Row {
  const char* label;
  // Not owned: the rows point at the Samples passed to printReport and live no longer than that
  // call.
  const Samples* samples;
  const char* figure;
};

// Takes a vector, unlike bytesTable, because printReport may insert a row for the static build.
void latencyTable(const std::vector<Row>& rows) {
  std::printf("| latency (us) | samples | median | p99 | worst |\n|---|---:|---:|---:|---:|\n");
  for (const Row& row : rows) {
    const Summary s = row.samples->latencyMicros(row.figure);
    std::printf("| %s | %zu | %.0f | %.0f | %.0f |\n", row.label, s.count, s.median, s.p99,
                s.worst);
  }
}

void bytesTable(std::initializer_list<Row> rows) {
  std::printf("| traffic (bytes) | samples | median | worst |\n|---|---:|---:|---:|\n");
  for (const Row& row : rows) {
    const Summary s = row.samples->bytes(row.figure);
    std::printf("| %s | %zu | %.0f | %.0f |\n", row.label, s.count, s.median, s.worst);
  }
}

// The caller decides `met` from the unrounded value, so a ratio of 1.304 prints as 1.30x and still
// misses a limit of 1.3.
void goal(const char* what, const char* measured, bool met) {
  std::printf("| %s | %s | %s |\n", what, measured, verdict(met));
}

}  // namespace

// Each answer adds one sample to both maps, and a new name creates its list on first use.
void Samples::add(const std::string& figure, const Burst& burst) {
  // Converting to a double keeps fractions of a microsecond.
  latency_[figure].push_back(std::chrono::duration<double, std::micro>(burst.latency).count());
  bytes_[figure].push_back(double(burst.bytes));
}

// Memory is recorded for unclean exits too, so those runs still count in the RSS figures.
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

void printReport(int runs, const std::string& term, const Samples& game, const Samples& baseline,
                 const Samples* staticGame) {
  std::printf("### Terminal: %d runs each, TERM=%s, 80x25\n\n", runs, term.c_str());
  std::printf(
      "Latency from exec, or from the key written to the pty, to the last byte of the "
      "answer.\n\n");
  // "any move key" pools cursor steps, claims and squares, so its samples also appear in the three
  // rows above it.
  std::vector<Row> latencyRows = {
      {"game: start-up to complete title", &game, "start-up"},
      {"baseline: start-up to complete screen", &baseline, "start-up"},
      {"game: cursor step", &game, "cursor step"},
      {"game: claim (no square)", &game, "claim"},
      {"game: claim with square(s) and repaint", &game, "square"},
      {"game: any move key", &game, "any move key"},
      {"game: Enter to the whole game screen", &game, "game screen"},
      {"baseline: the same cursor steps", &baseline, "cursor step"},
  };
  if (staticGame != nullptr) {
    // Position 1 is right below the game's own start-up row, so the two builds can be compared
    // directly.
    latencyRows.insert(latencyRows.begin() + 1, {"game, C++ runtime linked in: start-up to "
                                                 "complete title",
                                                 staticGame, "start-up"});
  }
  latencyTable(latencyRows);
  std::printf("\nBytes the program wrote to the terminal in answer.\n\n");
  bytesTable({
      {"game: title screen", &game, "start-up"},
      {"baseline: full screen", &baseline, "start-up"},
      {"game: name entry screen", &game, "name entry screen"},
      {"game: whole game screen", &game, "game screen"},
      {"game: cursor step", &game, "cursor step"},
      {"baseline: the same cursor steps", &baseline, "cursor step"},
      {"game: claim (no square)", &game, "claim"},
      {"game: claim with square(s) and repaint", &game, "square"},
      {"game: whole scripted game (81 moves, to the result)", &game, "whole scripted game"},
  });

  // Summarised once here because the resource table and the goals both use them.
  const Summary gameRss = game.maxRssKib();
  const Summary baseRss = baseline.maxRssKib();
  std::printf("\n| resources | game | baseline |\n|---|---:|---:|\n");
  // The shares are fractions of one core, so 0.004 prints as 0.400 %.
  std::printf("| idle CPU while waiting for a key, share of one core | %.3f %% | %.3f %% |\n",
              100 * game.idleShare(), 100 * baseline.idleShare());
  std::printf("| peak RSS, median (worst) | %.0f KiB (%.0f) | %.0f KiB (%.0f) |\n", gameRss.median,
              gameRss.worst, baseRss.median, baseRss.worst);
  std::printf("| runs that did not end cleanly | %d | %d |\n", game.uncleanExits(),
              baseline.uncleanExits());
  // The static build has no column of its own, so its figures share the game's cell and the
  // baseline's stays empty.
  if (staticGame != nullptr) {
    const Summary rss = staticGame->maxRssKib();
    std::printf(
        "| game, C++ runtime linked in: peak RSS, median (worst); runs not ended cleanly | %.0f "
        "KiB (%.0f); %d | |\n",
        rss.median, rss.worst, staticGame->uncleanExits());
  }

  // If the baseline has no samples, its median is 0 and the floating-point ratio is infinite or
  // NaN. Both fail the <= test, so the goal reads as missed.
  const double startRatio =
      game.latencyMicros("start-up").median / baseline.latencyMicros("start-up").median;
  // All the game's move keys, including claims that repaint, are held against the baseline's plain
  // cursor steps.
  const double keyRatio =
      game.latencyMicros("any move key").median / baseline.latencyMicros("cursor step").median;
  const double p99Ms = game.latencyMicros("any move key").p99 / 1000;
  const double baseP99Ms = baseline.latencyMicros("cursor step").p99 / 1000;
  const double stepRatio = game.bytes("cursor step").median / baseline.bytes("cursor step").median;
  // The worst value is used because the limit is meant for every run, not the typical one.
  const double screenBytes = game.bytes("game screen").worst;
  const double idlePercent = 100 * game.idleShare();
  const double rssMib = gameRss.worst / 1024;

  const double rssRatio = gameRss.median / baseRss.median;

  std::printf("\n| goal | measured | |\n|---|---:|---|\n");
  // One buffer serves all goals, since goal() prints the text before the next snprintf overwrites
  // it.
  char text[96];
  std::snprintf(text, sizeof text, "%.2fx", startRatio);
  goal("start-up, shared libraries, <= 1.3x baseline (medians)", text, startRatio <= 1.3);
  std::snprintf(text, sizeof text, "%.2fx", rssRatio);
  goal("peak RSS, shared libraries, <= 1.3x baseline (medians)", text, rssRatio <= 1.3);
  if (staticGame != nullptr) {
    // Divided by the same baseline median as the shared build, so the two start-up ratios compare
    // directly.
    const double staticStart =
        staticGame->latencyMicros("start-up").median / baseline.latencyMicros("start-up").median;
    const double staticRss = staticGame->maxRssKib().median / baseRss.median;
    std::snprintf(text, sizeof text, "%.2fx", staticStart);
    goal("start-up, C++ runtime linked in, <= 1.1x baseline (medians)", text, staticStart <= 1.1);
    std::snprintf(text, sizeof text, "%.2fx", staticRss);
    goal("peak RSS, C++ runtime linked in, <= 1.3x baseline (medians)", text, staticRss <= 1.3);
  }
  std::snprintf(text, sizeof text, "%.2fx", keyRatio);
  goal("key latency <= 1.5x baseline (medians)", text, keyRatio <= 1.5);
  std::snprintf(text, sizeof text, "%.3f ms (baseline %.3f ms)", p99Ms, baseP99Ms);
  goal("key latency p99 < 2 ms", text, p99Ms < 2);
  std::snprintf(text, sizeof text, "%.2fx", stepRatio);
  goal("cursor step bytes <= 1.2x baseline (medians)", text, stepRatio <= 1.2);
  std::snprintf(text, sizeof text, "%.0f B", screenBytes);
  // 6 KB is taken as 6 * 1024 bytes.
  goal("whole game screen <= 6 KB (worst)", text, screenBytes <= 6144);
  std::snprintf(text, sizeof text, "%.3f %%", idlePercent);
  goal("idle < 0.5 % of one core", text, idlePercent < 0.5);
  std::snprintf(text, sizeof text, "%.1f MiB", rssMib);
  // The value is KiB divided by 1024, so the limit is 8192 KiB, and exactly that much already
  // misses.
  goal("max RSS < 8 MB (worst)", text, rssMib < 8);
}

}  // namespace karomatik::bench
