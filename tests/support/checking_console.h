// A scripted console that checks the rules every state of the run must keep, each time the
// game waits for a key: cell values, the untouched ring, players, scores, the screen shown,
// no scrolling, no place off the screen, bounded work between two keys, and a help screen
// that explains the screen it covers and gives it back unchanged.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "present/help_screen.h"
#include "session/game.h"
#include "support/fake_console.h"

namespace karomatik::testing {

// Thrown by the checks; the message names the rule and what broke it.
struct InvariantBroken : std::logic_error {
  using std::logic_error::logic_error;
};

// The screens a key wait can stand on, told apart by their fixed texts.
enum class Screen { title, names, target, game, help, unknown };

// Which of the game's screens `screen` shows.
[[nodiscard]] Screen screenShown(const TextScreen& screen);

// What a key wait on `screen` asks for, read off the screen as a player reads it: on the game
// screen the result, the question, the selection help line, a 2x2 block of yellow fields or
// else a move. Requires: the title, names, target or game screen.
[[nodiscard]] HelpTopic topicShown(const TextScreen& screen);

// How many fields of the board show the yellow cursor.
[[nodiscard]] int yellowFields(const TextScreen& screen);

// A fixed text in code page 437 codes, converted once, to compare with the cells quickly.
class ScreenText {
 public:
  explicit ScreenText(std::string_view utf8) : codes_(utf8ToCp437(utf8)) {}
  // Whether `screen` shows the text from row `row`, column `col` on.
  [[nodiscard]] bool isAt(const TextScreen& screen, int row, int col) const;

 private:
  std::string codes_;
};

// The result the game screen shows: the winner 1 or 2, 0 for a draw, -1 while the game goes on.
[[nodiscard]] int resultShown(const TextScreen& screen);

class CheckingConsole : public FakeConsole {
 public:
  // More random draws or tones than this between two keys count as a hang.
  static constexpr long kMostWorkPerKey = 100'000;

  // The game whose state the checks read. Requires: `game` runs on this console and outlives
  // its use.
  void watch(const Game& game) { game_ = &game; }
  // Makes each key once the script is used up; without one, a dry script throws
  // KeyScriptExhausted as on FakeConsole.
  void setKeySource(std::function<std::string()> source) { keySource_ = std::move(source); }

  // Checks every rule (throws InvariantBroken), then hands out the next key.
  [[nodiscard]] std::string waitKey() override;
  // Checks every rule, as waitKey does, before the computer's key.
  [[nodiscard]] std::optional<std::string> waitKeyFor(std::chrono::milliseconds timeout) override;
  // Counted as work, as random draws are; too many between two keys throw InvariantBroken.
  void playTone(int hz, double ticks) override;

  // Runs the checks on the state as it is now, as a key wait does.
  void checkNow();

  [[nodiscard]] long keysChecked() const { return keysChecked_; }
  [[nodiscard]] int gamesStarted() const { return gamesStarted_; }
  // Games that reached their result screen: a win or a draw.
  [[nodiscard]] int gamesDecided() const { return gamesDecided_; }

 protected:
  void countDraw() override { countWork(); }

 private:
  void countWork();
  void checkBoard() const;
  void checkNames() const;
  void checkGame();
  void checkFieldsOnScreen() const;
  void checkBackground(int firstRow, int lastRow) const;
  void checkResult();
  void checkHelp();
  void checkBackFromHelp();
  [[nodiscard]] bool positionUnchanged() const;

  const Game* game_ = nullptr;
  std::function<std::string()> keySource_;
  long workSinceKey_ = 0;
  long keysChecked_ = 0;
  int gamesStarted_ = 0;
  int gamesDecided_ = 0;
  Screen lastScreen_ = Screen::unknown;
  bool resultSeen_ = false;
  PerPlayer<int> lastScores_;
  // The screen and the game at the last key wait outside the help, and whether the help is
  // open now.
  TextScreen lastShown_;
  Position lastPosition_;
  Field lastCursor_;
  bool helpOpen_ = false;
};

}  // namespace karomatik::testing
