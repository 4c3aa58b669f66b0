// The checking console must notice each kind of broken state, or the long random runs and
// the fuzzer that rely on it would pass whatever the game did.
#include "support/checking_console.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/keys.h"
#include "frontends/run.h"
#include "present/board_paint.h"
#include "present/help_screen.h"
#include "support/key_script.h"

namespace karomatik {
namespace {

using testing::CheckingConsole;
using testing::InvariantBroken;
using testing::joined;
using testing::KeyList;
using testing::typed;

// Up to the game screen with target 3, where player 1 waits for his first move.
KeyList keysToTheGame() {
  return joined({{"t"},
                 typed("Anna"),
                 {std::string(keys::kEnter)},
                 typed("Bert"),
                 {std::string(keys::kEnter)},
                 {std::string(keys::kRight)},
                 {std::string(keys::kRight)},
                 {std::string(keys::kEnter)}});
}

struct Breakage {
  const char* name;
  std::function<void(Game&, CheckingConsole&)> harm;
  const char* message;  // part of what the check says
};

TEST(CheckingConsole, NoticesEveryKindOfBrokenState) {
  const Breakage cases[] = {
      // A cell value that does not exist (3) has no place to be stored in the board's sets of
      // fields, so that case cannot be staged; what the sets can hold wrongly is a field off the
      // board, such as one shifted into the tenth column.
      {"a field off the board",
       [](Game& g, CheckingConsole&) {
         g.state.board.set({3, 10}, 1);
       },
       "a field off the board"},
      {"a score past the target", [](Game& g, CheckingConsole&) { g.state.scores[2] = 4; },
       "past the target"},
      {"a score that goes down",
       [](Game& g, CheckingConsole& c) {
         g.state.scores[1] = 2;
         c.checkNow();
         g.state.scores[1] = 1;
       },
       "went down"},
      {"no current player", [](Game& g, CheckingConsole&) { g.state.currentPlayer = 0; },
       "currentPlayer 0"},
      {"extra 7 held", [](Game& g, CheckingConsole&) { g.state.heldExtra[1] = Extra::shiftRow; },
       "extra slot"},
      {"a line end on row 24",
       [](Game&, CheckingConsole& c) {
         c.moveCursor(24, 1);
         c.newLine();
       },
       "scrolled"},
      {"a move below the screen", [](Game&, CheckingConsole& c) { c.moveCursor(26, 1); },
       "off the screen"},
      {"row 1 overwritten",
       [](Game&, CheckingConsole& c) {
         c.moveCursor(1, 60);
         c.writeText("x");
       },
       "title line"},
      {"a field not repainted after a change",
       [](Game& g, CheckingConsole&) {
         g.state.board.set({5, 5}, 2);
         paintField(g.console, ScreenStyle{}, g.state.board, {5, 5});
         g.state.board.set({5, 5}, 1);
       },
       "shows colour"},
      {"a second cursor",
       [](Game& g, CheckingConsole&) {
         for (const int col : {3, 4, 5, 6, 7})
           paintFieldInColor(g.console, {2, col}, kHighlightColor);
       },
       "more yellow fields"},
      {"a foreign background on the prompt line",
       [](Game&, CheckingConsole& c) {
         c.setColor(3, 0);
         c.moveCursor(23, 2);
         c.writeText("?");
       },
       "background"},
      {"endless random draws",
       [](Game&, CheckingConsole& c) {
         for (long i = 0; i <= CheckingConsole::kMostWorkPerKey; ++i) (void)c.random().next();
       },
       "without a key"},
  };
  for (const Breakage& breakage : cases) {
    SCOPED_TRACE(breakage.name);
    CheckingConsole console;
    testing::press(console, keysToTheGame());
    Session session(console);
    console.watch(session.game());
    bool harmed = false;
    int keysAfterHarm = 0;
    // The harm is done at the first key past the script and must be found at the next key
    // wait; a few keys later Esc leaves the game and the name entry, so that a check that
    // misses it ends the run instead of letting it go on for ever.
    console.setKeySource([&]() -> std::string {
      if (!harmed) {
        harmed = true;
        // The checker's own test breaks the record on purpose.
        breakage.harm(const_cast<Game&>(session.game()), console);
      }
      return std::string(++keysAfterHarm <= 3 ? keys::kRight : keys::kEsc);
    });
    try {
      runSession(session, console);
      ADD_FAILURE() << "the run ended without a finding";
    } catch (const InvariantBroken& found) {
      EXPECT_NE(std::string(found.what()).find(breakage.message), std::string::npos)
          << found.what();
      EXPECT_TRUE(harmed);
    }
  }
}

struct HelpHarm {
  const char* name;
  int step;  // 1: done when the help opens, 2: to the screen it gives back, 0: none
  std::function<void(Game&, TextScreen&)> harm;
  const char* message;  // part of what the check says, or "" for none
};

// The help is played here by the key source: it draws the help over the move at one key wait
// and puts back the covered screen at the next; the check must find every harm done on the
// way, and a clean return passes.
TEST(CheckingConsole, NoticesAHelpThatExplainsOrGivesBackTheWrongThing) {
  const HelpHarm cases[] = {
      {"everything as it was", 0, [](Game&, TextScreen&) {}, ""},
      {"the help of another screen", 1,
       [](Game& g, TextScreen&) { drawHelpScreen(g.console, ScreenStyle{}, HelpTopic::target); },
       "instead of Tasten beim Zug"},
      {"a field taken under the help", 1,
       [](Game& g, TextScreen&) {
         g.state.board.set({5, 5}, 1);
       },
       "changed when the help opened"},
      {"the help left on the screen", 2,
       [](Game& g, TextScreen& covered) { covered = g.console.screen(); }, "stayed after a key"},
      {"a changed cell", 2,
       [](Game&, TextScreen& covered) {
         covered.moveCursor(23, 60);
         covered.writeText("x");
       },
       "not the one it covered"},
      {"the text cursor moved", 2, [](Game&, TextScreen& covered) { covered.moveCursor(3, 3); },
       "not the one it covered"},
      {"another pen", 2, [](Game&, TextScreen& covered) { covered.setForeground(13); },
       "not the one it covered"},
      {"the game cursor moved", 2, [](Game& g, TextScreen&) { g.state.cursorCol = 2; },
       "left the help changed the game"},
  };
  for (const HelpHarm& harm : cases) {
    SCOPED_TRACE(harm.name);
    CheckingConsole console;
    testing::press(console, keysToTheGame());
    Session session(console);
    console.watch(session.game());
    TextScreen covered;
    int step = 0;
    console.setKeySource([&]() -> std::string {
      ++step;
      if (step == 1) {
        covered = console.screen();
        drawHelpScreen(session.game().console, ScreenStyle{}, HelpTopic::move);
      }
      if (step == harm.step) harm.harm(const_cast<Game&>(session.game()), covered);
      if (step == 2) console.screen() = covered;
      // A key the move drops, then Esc from the game and from the name entry.
      return std::string(step <= 2 ? "x" : keys::kEsc);
    });
    try {
      runSession(session, console);
      EXPECT_STREQ(harm.message, "") << "the run ended without a finding";
    } catch (const InvariantBroken& found) {
      EXPECT_NE(std::string(found.what()).find(harm.message), std::string::npos) << found.what();
      EXPECT_STRNE(harm.message, "");
    }
  }
}

TEST(CheckingConsole, AcceptsAWholeRunAndCountsItsGames) {
  CheckingConsole console;
  // Target 1; player 1 fills the top-left square while player 2 plays in the bottom row.
  const std::string down(keys::kDown), right(keys::kRight), enter(keys::kEnter);
  const KeyList moves = {enter,                                                           // (1, 1)
                         down,  down,  down, down, down, down, down, down, enter,         // (9, 1)
                         right, enter,                                                    // (1, 2)
                         down,  down,  down, down, down, down, down, down, right, enter,  // (9, 2)
                         down,  enter,                                                    // (2, 1)
                         down,  down,  down, down, down, down, down, down, right, right,
                         enter,                 // (9, 3)
                         down,  right, enter};  // (2, 2) wins
  testing::press(console, joined({{"t"},
                                  typed("Anna"),
                                  {enter},
                                  typed("Bert"),
                                  {enter},
                                  {enter},
                                  moves,
                                  {"result key"},
                                  {std::string(keys::kEsc)}}));
  // No change of turn draws an extra.
  console.scriptRandom({0.99, 0.99, 0.99, 0.99, 0.99, 0.99});
  Session session(console);
  console.watch(session.game());
  EXPECT_NO_THROW(runSession(session, console));
  EXPECT_EQ(console.keysLeft(), 0u);
  EXPECT_EQ(console.gamesStarted(), 1);
  EXPECT_EQ(console.gamesDecided(), 1);
  EXPECT_EQ(console.keysChecked(), static_cast<long>(moves.size()) + 14);
}

}  // namespace
}  // namespace karomatik
