// A seeded random pair of players for long test runs: it reads the screen and the game state
// and makes the next key, mostly sensible (names, targets, moves, answers, picks) and now and
// then anything at all, so that whole games of every kind are played to their end.
#pragma once

#include <array>
#include <deque>
#include <random>
#include <string>

#include "session/game.h"
#include "support/checking_console.h"

namespace karomatik::testing {

class RandomPlayer {
 public:
  // Plays `game` on `console` with keys drawn from `seed`; after `games` results (or games
  // left with Esc) it leaves the program with Esc on the name entry.
  RandomPlayer(const Game& game, const CheckingConsole& console, unsigned seed, int games);

  // The next key in the console's form.
  [[nodiscard]] std::string nextKey();

  // How often each extra (index = extra number) was activated with J or j.
  [[nodiscard]] const std::array<int, 9>& activations() const { return activations_; }

 private:
  [[nodiscard]] std::string keyLeavingHelp();
  void planTitle();
  void planName();
  void planTarget();
  void planTurn();
  void planAnswer();
  void planPick(int required);
  void planBlock();
  void planMove();
  void walkTo(Field target, int side);
  [[nodiscard]] bool chance(double probability);
  [[nodiscard]] int number(int low, int high);
  [[nodiscard]] std::string anyKey();

  const Game& game_;
  const CheckingConsole& console_;
  std::mt19937 random_;
  int gamesLeft_;
  std::deque<std::string> planned_;
  std::array<int, 9> activations_{};
  Screen lastScreen_ = Screen::unknown;
};

}  // namespace karomatik::testing
