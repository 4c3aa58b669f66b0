/*
 * Forks a child onto a pseudo-terminal and measures it through the master end. Start-up, key
 * presses, idling and the wait for exit all read through drain(), which polls until a quiet gap
 * and stamps the latency at the last byte. They share closed_: once a read fails or hits the end,
 * later drains return empty at once. Call cpuSeconds() before finish(), which reaps the child and
 * clears pid_.
 */
#include "pty_session.h"

#include <dirent.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace karomatik::bench {
namespace {

using std::chrono::milliseconds;

// Milliseconds left until `deadline`, for poll(); never negative.
int msUntil(Clock::time_point deadline) {
  // Rounded up, so 0.3 ms left polls for 1 ms; a timeout of 0 would end drain() before its quiet
  // time is over.
  const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// CPU time of one thread from /proc/<pid>/task/<tid>/schedstat: nanoseconds on a CPU.
double threadCpuSeconds(const std::string& path) {
  std::ifstream in(path);
  // Stays 0 if the file cannot be opened, as when a thread ends during the listing, so the sum
  // simply goes on.
  double nanoseconds = 0;
  in >> nanoseconds;
  return nanoseconds / 1e9;
}

}  // namespace

PtySession::PtySession(const std::string& program, const std::string& term) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  started_ = Clock::now();
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    setenv("TERM", term.c_str(), 1);
    unsetenv("TMUX");
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit skips the exit handlers and stdio buffers inherited from
    // the parent, and status 127 makes finish() report clean as false.
    _exit(127);
  }
}

PtySession::~PtySession() {
  // After finish() pid_ is -1, so a reaped pid that the system may have reused is not killed.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

Burst PtySession::drain(Clock::time_point since, milliseconds quiet) {
  Burst burst;
  Clock::time_point lastByte = since;
  std::array<char, 65536> buffer{};
  while (!closed_) {
    pollfd fd{master_, POLLIN, 0};
    // Each read restarts the quiet time: with quiet 50 ms and bytes at 10 and 40 ms, the loop ends
    // near 90 ms but the latency is 40 ms.
    const int ready = poll(&fd, 1, msUntil(lastByte + quiet));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t got = read(master_, buffer.data(), buffer.size());
    if (got <= 0) {
      // EIO: the program closed its side of the terminal.
      if (got < 0 && errno == EINTR) continue;
      closed_ = true;
      break;
    }
    lastByte = Clock::now();
    burst.bytes += static_cast<std::size_t>(got);
    burst.output.append(buffer.data(), static_cast<std::size_t>(got));
    burst.latency = lastByte - since;
  }
  return burst;
}

Burst PtySession::readStartUp(milliseconds quiet) {
  return drain(started_, quiet);
}

Burst PtySession::pressKey(std::string_view bytes, milliseconds quiet) {
  // Taken before the write, so the latency includes the time to hand over the bytes.
  const Clock::time_point sent = Clock::now();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(master_, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) throw std::runtime_error("cannot write to the terminal");
    done += static_cast<std::size_t>(put);
  }
  return drain(sent, quiet);
}

void PtySession::idle(milliseconds period) {
  const Clock::time_point end = Clock::now() + period;
  while (Clock::now() < end && !closed_) {
    (void)drain(Clock::now(), milliseconds(msUntil(end)));
  }
}

double PtySession::cpuSeconds() const {
  const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
  double total = 0;
  if (DIR* dir = opendir(tasks.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      total += threadCpuSeconds(tasks + "/" + entry->d_name + "/schedstat");
    }
    closedir(dir);
  }
  return total;
}

PtySession::Exit PtySession::finish(milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  Exit result;
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t done = wait4(pid_, &status, WNOHANG, &usage);
    if (done == pid_) {
      result.clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      break;
    }
    if (Clock::now() >= deadline) {
      // The blocking wait reaps the child and still fills usage, so peak memory is reported after
      // a kill too; clean stays false.
      kill(pid_, SIGKILL);
      wait4(pid_, &status, 0, &usage);
      break;
    }
    // Keep reading, so a program still writing its last screen is not blocked by us.
    if (closed_) {
      // With the terminal closed drain() returns at once, so this sleep keeps the loop from
      // spinning.
      usleep(1000);
    } else {
      (void)drain(Clock::now(), milliseconds(20));
    }
  }
  pid_ = -1;
  result.maxRssKib = usage.ru_maxrss;
  return result;
}

}  // namespace karomatik::bench
