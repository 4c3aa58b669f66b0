// A person against the computer, and the computer against itself, through the checking
// console: whole games, the computer's keys in their time, a person's keys during its turn.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "frontends/run.h"
#include "session/session.h"
#include "support/checking_console.h"
#include "support/plain_person.h"
#include "support/test_thinkers.h"

namespace karomatik {
namespace {

using testing::CheckingConsole;
using testing::HeldThinker;
using testing::Person;
using testing::Screen;
using testing::screenShown;
using testing::ThinkAtOnceUnlimited;

// The computer's level for player 1 and for player 2 (0: a person).
PerPlayer<int> computerLevels(int first, int second) {
  PerPlayer<int> levels;
  levels[1] = first;
  levels[2] = second;
  return levels;
}

// The number of fields of `player`, dark or bright.
int fieldsOf(const Board& board, int player) {
  return countFields(board.fieldsHolding(darkField(player))) +
         countFields(board.fieldsHolding(brightField(player)));
}

TEST(ComputerSeat, PlaysWholeGamesAgainstAPerson) {
  for (const int level : {1, 3}) {
    SCOPED_TRACE("level " + std::to_string(level));
    CheckingConsole console;
    Session session(console, {}, computerLevels(0, level));
    console.watch(session.game());
    Person person(session, 3, 2);
    console.setKeySource([&person] { return person.nextKey(); });
    runSession(session, console);
    EXPECT_EQ(person.results(), 2);
    EXPECT_EQ(console.gamesDecided(), 2);
    EXPECT_EQ(session.game().state.playerNames[2], "Computer");
    // Every claim of the computer hit an empty field, so nothing was refused.
    EXPECT_EQ(testing::beepCount(console), 0);
    EXPECT_GT(fieldsOf(session.game().state.board, 2), 0);
  }
}

// Runs `session` with `person` at the keyboard until the computer is asked in a move.
void runToComputersMove(Session& session, Person& person) {
  while (!(session.computerKeyDelay() && session.game().keys.topic() == HelpTopic::move)) {
    if (const auto delay = session.computerKeyDelay()) {
      session.pressComputerKey();
    } else {
      session.press(person.nextKey());
    }
  }
}

TEST(ComputerSeat, StrayKeysDuringItsTurnChangeNothingAndEscAbandons) {
  testing::FakeConsole console;
  Session session(console, {}, computerLevels(0, 1));
  Person person(session, 5, 1);
  runToComputersMove(session, person);
  const Game& game = session.game();
  ASSERT_EQ(game.state.currentPlayer, 2);
  for (int key = 0; key < 3; ++key) {
    const TextScreen before = console.screen();
    const Board board = game.state.board;
    const Field cursor = cursorField(game.state);
    for (const std::string_view stray :
         {keys::kEnter, keys::kRight, keys::kF1, std::string_view("j")}) {
      EXPECT_FALSE(session.press(std::string(stray)));
    }
    EXPECT_FALSE(session.helpShown());
    EXPECT_EQ(game.state.board, board);
    EXPECT_EQ(cursorField(game.state), cursor);
    for (int row = 1; row <= kScreenRows; ++row)
      EXPECT_EQ(console.screen().rowText(row), before.rowText(row));
    session.pressComputerKey();
  }
  ASSERT_TRUE(session.computerKeyDelay());
  EXPECT_TRUE(session.press(std::string(keys::kEsc)));
  EXPECT_EQ(screenShown(console.screen()), Screen::names);
  EXPECT_FALSE(session.computerKeyDelay());
}

TEST(ComputerSeat, KeysComeInTheirTime) {
  testing::FakeConsole console;
  Session session(console, {}, computerLevels(0, 2));
  Person person(session, 5, 1);
  // The computer's pauses count from the start of its thought, so the time its thought took
  // (real time, longer under load) comes off them: the claim's half second holds for both.
  const auto turnBegan = std::chrono::steady_clock::now();
  runToComputersMove(session, person);
  const auto thought = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - turnBegan);
  std::chrono::milliseconds untilClaim{0};
  Field walkedTo = cursorField(session.game().state);
  while (session.game().state.currentPlayer == 2) {
    const std::chrono::milliseconds delay = *session.computerKeyDelay();
    const Field before = cursorField(session.game().state);
    untilClaim += delay;
    session.pressComputerKey();
    if (session.game().state.currentPlayer == 1) {
      EXPECT_GE(delay.count(), 300) << "a pause on the chosen field before the claim";
    } else if (cursorField(session.game().state) != before) {
      EXPECT_TRUE(delay.count() >= 100 && delay.count() <= 150) << "a step of the walk";
      walkedTo = cursorField(session.game().state);
    }
  }
  EXPECT_GE((untilClaim + thought).count(), 500);
  EXPECT_LT(untilClaim.count(), 2000);
  // The person's claim starts where the computer claimed, so he sees where it played.
  while (session.game().keys.topic() != HelpTopic::move) session.press(person.nextKey());
  EXPECT_EQ(cursorField(session.game().state), walkedTo);
  EXPECT_EQ(session.game().state.board[walkedTo], darkField(2));
}

// The digest of every key wait of a person playing one game to 3 against the computer at
// `level`, the clock at `time`.
std::uint64_t gameDigest(const std::string& time, int level) {
  testing::FakeConsole console;
  console.digestKeyWaits();
  console.setClock(time);
  ThinkAtOnceUnlimited thinker;
  Session session(console, {}, computerLevels(level, 0), &thinker);
  Person person(session, 3, 1);
  while (!session.finished()) {
    if (const auto delay = session.computerKeyDelay()) {
      (void)console.waitKeyFor(*delay);
      session.pressComputerKey();
    } else {
      console.pressKey(person.nextKey());
      session.press(console.waitKey());
    }
  }
  return console.observed().value();
}

// Runs `session` with `person` at the keyboard until the computer thinks about its move; its
// other thoughts end at once.
void runToComputersThought(Session& session, Person& person, HeldThinker& thinker) {
  for (;;) {
    if (thinker.thinking()) {
      if (session.game().keys.topic() == HelpTopic::move) return;
      thinker.finish();
    } else if (session.computerKeyDelay()) {
      session.pressComputerKey();
    } else {
      session.press(person.nextKey());
    }
  }
}

TEST(ComputerSeat, WhileItThinksTheFrontEndLooksAgainAndOnlyEscCounts) {
  testing::FakeConsole console;
  HeldThinker thinker;
  Session session(console, {}, computerLevels(0, 2), &thinker);
  Person person(session, 5, 1);
  runToComputersThought(session, person, thinker);
  const Field cursor = cursorField(session.game().state);
  for (int look = 0; look < 3; ++look) {
    EXPECT_EQ(session.computerKeyDelay(), std::chrono::milliseconds(10));
    session.pressComputerKey();
    EXPECT_FALSE(session.press(std::string(keys::kRight)));
  }
  EXPECT_EQ(cursorField(session.game().state), cursor);
  EXPECT_EQ(session.game().state.currentPlayer, 2);

  // Once the thought has ended, the walk and the claim follow; the person's turn comes with
  // his cursor where it was left, untouched by the keys he typed meanwhile.
  thinker.finish();
  while (session.game().state.currentPlayer == 2) session.pressComputerKey();
  EXPECT_EQ(thinker.cancelled(), 0);

  // Esc while it thinks stops the thought and abandons the game.
  runToComputersThought(session, person, thinker);
  EXPECT_TRUE(session.press(std::string(keys::kEsc)));
  EXPECT_EQ(thinker.cancelled(), 1);
  EXPECT_EQ(screenShown(console.screen()), Screen::names);
  EXPECT_FALSE(session.computerKeyDelay());
}

// The digest of every key wait of the computer playing both players (levels 3 and 2) until the
// first result shows, the clock at `time`.
std::uint64_t demoDigest(const std::string& time) {
  testing::CheckingConsole console;
  console.digestKeyWaits();
  console.setClock(time);
  ThinkAtOnceUnlimited thinker;
  Session session(console, {}, computerLevels(3, 2), &thinker);
  console.watch(session.game());
  while (console.gamesDecided() < 1) {
    (void)console.waitKeyFor(*session.computerKeyDelay());
    session.pressComputerKey();
  }
  return console.observed().value();
}

TEST(ComputerSeat, AGameOfTwoComputersReplaysExactly) {
  const std::uint64_t first = demoDigest("10:00:21");
  EXPECT_EQ(demoDigest("10:00:21"), first);
  EXPECT_NE(demoDigest("10:00:22"), first);
}

TEST(ComputerSeat, ASeededGameReplaysExactly) {
  const std::uint64_t first = gameDigest("10:00:17", 3);
  EXPECT_EQ(gameDigest("10:00:17", 3), first);
  EXPECT_NE(gameDigest("10:00:18", 3), first);
}

TEST(ComputerSeat, APlayerNamedComputerIsPlayedByIt) {
  testing::FakeConsole console;
  Session session(console);
  for (const char* key : {" ", "A", "\r", "C", "o", "m", "p", "u", "t", "e", "r"})
    session.press(key);
  EXPECT_FALSE(session.computerKeyDelay());
  session.press("\r");
  session.press("\r");  // the target 1
  ASSERT_EQ(screenShown(console.screen()), Screen::game);
  session.press("\r");  // player 1 claims the top-left field
  EXPECT_EQ(session.game().state.currentPlayer, 2);
  EXPECT_TRUE(session.computerKeyDelay());
}

// Presses each character of `keys` into `session`, "\r" as Enter.
void type(Session& session, std::string_view keys) {
  for (const char key : keys) session.press(std::string(1, key));
}

// Abandons the game with Esc (an extra offered first declined), back to the names.
void abandon(Session& session) {
  if (session.game().keys.topic() == HelpTopic::extraQuestion) session.press("N");
  session.press(std::string(keys::kEsc));
  ASSERT_EQ(session.game().keys.topic(), HelpTopic::names);
}

TEST(ComputerSeat, TheNamesTypedDecideTheSeatsEachTime) {
  testing::FakeConsole console;
  Session session(console);
  type(session, " Anna\rComputer\r\r");
  ASSERT_EQ(screenShown(console.screen()), Screen::game);
  session.press("\r");  // Anna claims; the computer walks to its claim
  while (session.game().state.currentPlayer == 2) session.pressComputerKey();
  abandon(session);

  // Player 2's seat goes back to a person, who types his name.
  type(session, "Anna\r");
  EXPECT_FALSE(session.computerKeyDelay());
  type(session, "Bert\r\r");
  EXPECT_EQ(session.game().state.playerNames[2], "Bert");
  session.press("\r");
  EXPECT_EQ(session.game().state.currentPlayer, 2);
  EXPECT_FALSE(session.computerKeyDelay()) << "Bert's move is his";
  abandon(session);

  // "Computer" typed for player 1 now seats it there alone: player 2 is still Bert's.
  type(session, "Computer\r");
  EXPECT_FALSE(session.computerKeyDelay());
  type(session, "Bert\r");
  EXPECT_EQ(session.game().state.playerNames[1], "Computer");
  EXPECT_EQ(session.game().state.playerNames[2], "Bert");
  EXPECT_EQ(session.game().keys.topic(), HelpTopic::target);
  EXPECT_FALSE(session.computerKeyDelay()) << "the person chooses the target";
}

TEST(ComputerSeat, PlaysBothUntilEscHandsTheSeatsToPeople) {
  CheckingConsole console;
  Session session(console, {}, computerLevels(1, 1));
  console.watch(session.game());
  // The target of each game, read when its result shows.
  std::vector<int> targets;
  while (console.gamesDecided() < 3) {
    const auto delay = session.computerKeyDelay();
    ASSERT_TRUE(delay);
    (void)console.waitKeyFor(*delay);
    const int decided = console.gamesDecided();
    if (decided > static_cast<int>(targets.size())) {
      targets.push_back(session.game().state.targetScore);
      EXPECT_EQ(*delay, std::chrono::milliseconds(3000)) << "the result stays 3 s";
    }
    session.pressComputerKey();
  }
  EXPECT_EQ(session.game().state.playerNames[1], "Computer 1");
  EXPECT_EQ(session.game().state.playerNames[2], "Computer 2");
  EXPECT_FALSE(session.press("x"));
  ASSERT_EQ(targets.size(), 3U);
  for (const int target : targets) EXPECT_TRUE(target >= 1 && target <= 10);

  // Esc in a move goes to the names, as the game's help line says, and people take the seats.
  while (session.game().keys.topic() != HelpTopic::move) session.pressComputerKey();
  EXPECT_TRUE(session.press(std::string(keys::kEsc)));
  EXPECT_FALSE(session.finished());
  EXPECT_EQ(session.game().keys.topic(), HelpTopic::names);
  type(session, "Anna\r");
  EXPECT_FALSE(session.computerKeyDelay()) << "player 2 types his own name";
  EXPECT_TRUE(session.press(std::string(keys::kEsc)));
  EXPECT_TRUE(session.finished());
}

}  // namespace
}  // namespace karomatik
