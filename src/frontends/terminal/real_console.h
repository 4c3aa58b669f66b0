// The console on the real terminal: the screen model shown through the terminal front end,
// keys read from standard input, tones on the speaker thread and the local clock.
#pragma once

#include <poll.h>

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/waiting_console.h"
#include "frontends/terminal/key_input.h"
#include "frontends/terminal/signal_pipe.h"
#include "frontends/terminal/speaker.h"
#include "frontends/terminal/terminal_frontend.h"

namespace karomatik {

class RealConsole : public WaitingConsole {
 public:
  // Takes over the terminal and starts the speaker. Throws TerminalUnavailable (before
  // anything is drawn) when standard input or output is no usable terminal.
  explicit RealConsole(TerminalLook look = {});

  // Shows the screen, then sleeps in poll() until a key comes and returns the oldest key typed;
  // keys typed while the terminal is too small for the screen are dropped.
  // Throws ProgramEnd when a signal (Ctrl+C, SIGTERM, SIGHUP, SIGQUIT) or the loss of the
  // terminal ends the program.
  [[nodiscard]] std::string waitKey() override;
  // As waitKey, but sleeps no longer than `timeout` and then gives nothing; while the notice
  // about a too small window hides the screen, it waits on until the screen shows again.
  [[nodiscard]] std::optional<std::string> waitKeyFor(std::chrono::milliseconds timeout) override;
  // For a front end that also serves sockets: as waitKeyFor (no timeout: as waitKey), but it
  // also gives nothing as soon as one of `others` can be read or has hung up, and the time
  // runs out even while the small window's notice shows.
  [[nodiscard]] std::optional<std::string> waitKeyOrReadable(
      std::span<const int> others, std::optional<std::chrono::milliseconds> timeout);
  void playTone(int hz, double ticks) override;
  // The beep tone where the tones are heard; the terminal's bell where they are not.
  void beep() override;
  // A tone and the beep that come from outside (the network): dropped instead of waited for
  // when the speaker's queue is full.
  void offerTone(int hz, double ticks);
  void offerBeep();
  // The local time of day, "hh:mm:ss".
  [[nodiscard]] std::string clockTime() override;

  // Rings the terminal's bell.
  void bell() { frontend_.bell(); }
  // The signal that ended the program, or 0 when none did.
  [[nodiscard]] int endingSignal() const { return endingSignal_; }

 private:
  // Acts on signals and reads what standard input has, then takes the oldest key typed;
  // nothing when none is waiting or the terminal is too small. Never waits.
  [[nodiscard]] std::optional<std::string> takeTypedKey();
  // The one wait of the three above: shows the screen and sleeps in poll() until a key comes
  // (and gives it), or `due` passes (never while the notice hides the screen, unless
  // `dueUnderNotice`), or one of `others` can be read or has hung up (both: nothing).
  [[nodiscard]] std::optional<std::string> awaitKey(std::optional<KeyInput::Clock::time_point> due,
                                                    bool dueUnderNotice,
                                                    std::span<const int> others);
  // Acts on caught signals: redraws after a resize or a stop, stops on Ctrl+Z, and throws
  // ProgramEnd for the signals that end the program.
  void handleSignals();
  // Moves every byte standard input has now into the key queue, without waiting.
  void readWaitingBytes();
  [[noreturn]] void endBySignal(int signal);

  SignalPipe signals_;  // first: catches signals before the terminal is taken over
  TerminalFrontend frontend_;
  Speaker speaker_;
  KeyInput input_;
  std::vector<pollfd> watched_;  // the descriptors of the wait, kept to spare the allocation
  int endingSignal_ = 0;
};

}  // namespace karomatik
