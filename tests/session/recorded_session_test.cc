// The game record in the session: games recorded as they are played, continued from their
// record where they stood (resume), taken back to the person's last turn (undo), and played
// back with the screens and tones of the live game.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "frontends/run.h"
#include "record/record_text.h"
#include "session/session.h"
#include "support/checking_console.h"
#include "support/fake_console.h"
#include "support/help_rows.h"
#include "support/observed_digests.h"
#include "support/plain_person.h"
#include "support/random_player.h"
#include "support/scripted_game.h"
#include "support/test_thinkers.h"

namespace karomatik {
namespace {

using testing::FakeConsole;
using testing::Person;
using testing::ThinkAtOnceUnlimited;

// Collects the record's text and counts the games begun in it.
class TextSink : public RecordSink {
 public:
  void append(std::string_view more) override {
    if (more.starts_with("karomatik-partie")) ++games;
    text.append(more);
  }
  void cutTo(std::size_t size) override { text.resize(size); }
  std::string text;
  int games = 0;
};

PerPlayer<int> personAgainstComputer(int level) {
  PerPlayer<int> levels;
  levels[2] = level;
  return levels;
}

// The questions of a turn, where the game screen waits.
bool inTurn(HelpTopic topic) {
  return topic == HelpTopic::move || topic == HelpTopic::extraQuestion ||
         topic == HelpTopic::selection || topic == HelpTopic::block;
}

// The first cell where `a` and `b` differ, as text; empty when every cell is the same.
std::string firstDifference(const TextScreen& a, const TextScreen& b) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      if (!(a.cell(row, col) == b.cell(row, col))) {
        return "row " + std::to_string(row) + ", column " + std::to_string(col) + ":\n" +
               a.rowText(row) + "\n" + b.rowText(row);
      }
    }
  }
  return {};
}

// Where a game stood at a key wait: the screen and everything the rules keep.
struct Standing {
  TextScreen screen;
  Position position;
  std::uint64_t draws = 0;
  std::size_t answers = 0;
};

Standing standingOf(const Session& session, const FakeConsole& console) {
  const Game& game = session.game();
  return {console.screen(), game.state, game.draws.drawn(), game.recorder->game()->answers.size()};
}

void expectSameStanding(const Standing& got, const Standing& expected) {
  EXPECT_EQ(firstDifference(got.screen, expected.screen), "");
  EXPECT_EQ(got.position.board, expected.position.board);
  EXPECT_EQ(got.position.scores, expected.position.scores);
  EXPECT_EQ(got.position.heldExtra, expected.position.heldExtra);
  EXPECT_EQ(got.position.activeExtra, expected.position.activeExtra);
  EXPECT_EQ(got.position.currentPlayer, expected.position.currentPlayer);
  EXPECT_EQ(got.position.turn, expected.position.turn);
  EXPECT_EQ(got.draws, expected.draws);
  EXPECT_EQ(got.answers, expected.answers);
}

// The first key wait of each turn of the person and of the computer.
struct TurnStarts {
  std::vector<Standing> person;
  std::vector<Standing> computer;
};

// Plays `session` with `person` (the computer's keys in their time) until `stop` holds at a
// key wait, noting where the game stood at the first wait of each turn.
template <typename Stop>
TurnStarts playUntil(Session& session, const FakeConsole& console, Person& person, Stop stop) {
  TurnStarts starts;
  int asked = 0;  // who was asked at the wait before: 1 the person, 2 the computer, 0 neither
  while (!session.finished() && !stop()) {
    const HelpTopic topic = session.game().keys.topic();
    const bool inGame = inTurn(topic);
    const bool computers = session.computerKeyDelay().has_value();
    const int now = !inGame ? 0 : (computers ? 2 : 1);
    if (now != 0 && now != asked) {
      (now == 1 ? starts.person : starts.computer).push_back(standingOf(session, console));
    }
    asked = now;
    if (computers) {
      session.pressComputerKey();
    } else {
      session.press(person.nextKey());
    }
  }
  return starts;
}

// Whether the person is asked for his claim for the `turn`th time in the game (from 1).
auto atPersonsClaim(const Session& session, int turn) {
  return [&session, turn, claims = 0, waiting = false]() mutable {
    const Game& game = session.game();
    const bool asked = !session.computerKeyDelay() && game.keys.topic() == HelpTopic::move;
    if (asked && !waiting) ++claims;
    waiting = asked;
    return asked && claims == turn;
  };
}

// A person against the computer at `level`, the clock at `time` (which seeds the game), the
// computer's search counted in playouts so that the game replays.
struct AgainstComputer {
  AgainstComputer(const char* time, int level)
      : session((console.setClock(time), console), {}, personAgainstComputer(level), &thinker),
        person(session, 10, 1) {}
  FakeConsole console;
  ThinkAtOnceUnlimited thinker;
  Session session;
  Person person;
};

TEST(RecordedSession, BackspaceTakesBackThePersonsTurnAndTheComputersAnswer) {
  for (const char* time : {"10:00:07", "10:00:31", "10:00:44"}) {
    SCOPED_TRACE(time);
    AgainstComputer play(time, 2);
    Session& session = play.session;
    FakeConsole& console = play.console;
    Person& person = play.person;
    const TurnStarts live = playUntil(session, console, person, atPersonsClaim(session, 4));
    const std::vector<Standing>& starts = live.person;
    ASSERT_GE(starts.size(), 3u);
    EXPECT_TRUE(session.game().undoable);
    EXPECT_TRUE(session.press(std::string(keys::kBackspace)));
    // Back at the start of his third turn, before the computer's answer to it: the board,
    // the extras, the draws and the screen as they were.
    expectSameStanding(standingOf(session, console), starts[2]);
    // Again: back to his second turn, and to his first.
    EXPECT_TRUE(session.press(std::string(keys::kBackspace)));
    expectSameStanding(standingOf(session, console), starts[1]);
    EXPECT_TRUE(session.press(std::string(keys::kBackspace)));
    expectSameStanding(standingOf(session, console), starts[0]);
    // Nothing to take back before his first turn.
    EXPECT_FALSE(session.game().undoable);
    EXPECT_TRUE(session.press(std::string(keys::kBackspace)));
    expectSameStanding(standingOf(session, console), starts[0]);
    // Played on, the same claim (by a person who walks as he did then) meets the same draws:
    // the computer's turn starts as it did.
    Person samePerson(session, 10, 1);
    const TurnStarts again = playUntil(session, console, samePerson, atPersonsClaim(session, 2));
    ASSERT_FALSE(again.computer.empty());
    expectSameStanding(again.computer[0], live.computer[0]);
  }
}

// The computer's own random numbers follow the record too: the game continued from its
// record at the person's second claim, or taken back there from his fourth, meets the same
// answers of the computer when he claims as he did.
TEST(RecordedSession, TheComputerAnswersAsBeforeAfterUndoAndResume) {
  for (const int level : {1, 3}) {
    SCOPED_TRACE("level " + std::to_string(level));
    AgainstComputer play("10:00:31", level);
    Session& session = play.session;
    playUntil(session, play.console, play.person, atPersonsClaim(session, 2));
    GameRecord kept = *session.game().recorder->game();
    playUntil(session, play.console, play.person, atPersonsClaim(session, 3));
    const std::vector<RecordedAnswer> live = session.game().recorder->game()->answers;
    ASSERT_GT(live.size(), kept.answers.size() + 1);

    FakeConsole again;
    Session resumed(again, {}, {}, &play.thinker, SessionRecording{nullptr, kept, {}});
    Person resumedPerson(resumed, 10, 1);
    playUntil(resumed, again, resumedPerson, atPersonsClaim(resumed, 3));
    EXPECT_EQ(resumed.game().recorder->game()->answers, live) << "resumed";

    EXPECT_TRUE(session.press(std::string(keys::kBackspace)));
    EXPECT_TRUE(session.press(std::string(keys::kBackspace)));
    Person samePerson(session, 10, 1);
    playUntil(session, play.console, samePerson, atPersonsClaim(session, 3));
    EXPECT_EQ(session.game().recorder->game()->answers, live) << "taken back";
  }
}

TEST(RecordedSession, BackspaceBetweenTwoPeopleStaysIgnored) {
  FakeConsole console;
  Session session(console);
  for (const std::string_view key : std::initializer_list<std::string_view>{
           " ", "A", keys::kEnter, "B", keys::kEnter, keys::kEnter}) {
    session.press(std::string(key));
  }
  ASSERT_EQ(session.game().keys.topic(), HelpTopic::move);
  const TextScreen before = console.screen();
  const Board board = session.game().state.board;
  EXPECT_FALSE(session.game().undoable);
  session.press(std::string(keys::kBackspace));
  EXPECT_EQ(firstDifference(console.screen(), before), "");
  EXPECT_EQ(session.game().state.board, board);
  EXPECT_EQ(session.game().state.currentPlayer, 1);
}

// The help names Backspace where it takes a turn back, on the line after the turn's keys,
// and nowhere else: not before the person's first turn, not between two people.
TEST(RecordedSession, TheHelpNamesTheTakeBackWhereItApplies) {
  AgainstComputer play("10:00:07", 2);
  Session& session = play.session;
  FakeConsole& console = play.console;
  const auto helpRows = [&] {
    EXPECT_FALSE(session.helpShown());
    return testing::helpKeyRows(session, console);
  };
  playUntil(session, console, play.person, atPersonsClaim(session, 1));
  EXPECT_EQ(helpRows().find(kUndoHelp), std::string::npos) << "before anything to take back";
  playUntil(session, console, play.person, atPersonsClaim(session, 2));
  const std::string withUndo = helpRows();
  EXPECT_NE(withUndo.find(kUndoHelp), std::string::npos);
  FakeConsole plain;
  drawHelpScreen(plain, {}, HelpTopic::move, true);
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(plain.screen().cell(row, kScreenCols).code, ' ')
        << "row " << row << " reaches column 80";
  }
  EXPECT_EQ(plain.screen().rowText(kHelpKeysRow + 4).find(kUndoHelp), 1u);
  // The help then covers the screen for one key only: the take-back is not made by it.
  EXPECT_TRUE(session.game().undoable);
}

// A game against the computer, stopped at the first key wait of each question of either
// seat and continued from its record in a new session: the screen, the position and the
// draws stand as they stood, and the seat asked is the same.
TEST(RecordedSession, ResumesWhereTheGameStood) {
  AgainstComputer play("10:00:12", 3);
  Session& session = play.session;
  FakeConsole& console = play.console;
  Person& person = play.person;
  std::size_t seen = 0;
  int resumed = 0;
  int atComputer = 0;
  while (!session.finished() && session.game().keys.topic() != HelpTopic::result) {
    const Game& game = session.game();
    const HelpTopic topic = game.keys.topic();
    const bool inGame = inTurn(topic);
    if (inGame && game.recorder->game()->answers.size() != seen + (resumed == 0 ? 1 : 0)) {
      seen = game.recorder->game()->answers.size();
      const Standing live = standingOf(session, console);
      FakeConsole again;
      Session continued(again, {}, {}, &play.thinker,
                        SessionRecording{nullptr, *game.recorder->game(), {}});
      SCOPED_TRACE("after answer " + std::to_string(seen));
      expectSameStanding(standingOf(continued, again), live);
      EXPECT_EQ(continued.computerKeyDelay().has_value(), session.computerKeyDelay().has_value());
      EXPECT_EQ(continued.game().keys.topic(), topic);
      ++resumed;
      if (session.computerKeyDelay()) ++atComputer;
    }
    if (session.computerKeyDelay()) {
      session.pressComputerKey();
    } else {
      session.press(person.nextKey());
    }
  }
  EXPECT_GE(resumed, 60);
  EXPECT_GE(atComputer, 25);
}

// What a player sees at the first key wait of each question and of each result, one chain a
// game: every cell, the cursor, the pen and the tones since the wait before (the beep that
// refuses a field aside, which only a person's mistake makes).
class QuestionWatch {
 public:
  QuestionWatch(const TextSink& sink, const FakeConsole& console)
      : sink_(sink), console_(console) {}
  void look(const Game& game) {
    if (!game.keys.waiting() || game.recorder == nullptr || !game.recorder->game()) return;
    const HelpTopic topic = game.keys.topic();
    const bool result = topic == HelpTopic::result;
    if (!result && !inTurn(topic)) return;
    const Point point{sink_.games, game.recorder->game()->answers.size(), result};
    if (point == last_) return;
    last_ = point;
    std::vector<Tone> tones;
    for (; toneSeen_ < console_.tones().size(); ++toneSeen_) {
      if (!(console_.tones()[toneSeen_] == testing::kBeepTone)) {
        tones.push_back(console_.tones()[toneSeen_]);
      }
    }
    games_[point.game].observe(console_.screen(), tones);
  }
  [[nodiscard]] std::map<int, std::uint64_t> digests() const {
    std::map<int, std::uint64_t> values;
    for (const auto& [game, digest] : games_) values[game] = digest.value();
    return values;
  }

 private:
  struct Point {
    int game = -1;
    std::size_t answers = 0;
    bool result = false;
    friend bool operator==(const Point&, const Point&) = default;
  };
  const TextSink& sink_;
  const FakeConsole& console_;
  Point last_;
  std::size_t toneSeen_ = 0;
  std::map<int, testing::ObservationDigest> games_;
};

// The live run's console: the random player's keys through every check of the rules.
class WatchedLiveConsole : public testing::CheckingConsole {
 public:
  std::function<void()> beforeKey;
  std::string waitKey() override {
    beforeKey();
    return CheckingConsole::waitKey();
  }
};

// The play-back's console: the computer's keys at once, each wait looked at first.
class WatchedReplayConsole : public FakeConsole {
 public:
  std::function<void()> beforeKey;
  std::optional<std::string> waitKeyFor(std::chrono::milliseconds timeout) override {
    beforeKey();
    return FakeConsole::waitKeyFor(timeout);
  }
};

// Plays back the games recorded in `liveText` and expects at every question what `liveWatch`
// saw live; returns how many games there were.
int expectPlayBackAsLive(const TextSink& liveText, const QuestionWatch& liveWatch) {
  const RecordReading reading = readRecords(liveText.text);
  EXPECT_FALSE(reading.error) << reading.error->line << ": " << reading.error->reason;
  TextSink replayText;
  GameRecorder replayRecorder(&replayText);
  WatchedReplayConsole replay;
  Session replayed(replay, {}, {}, nullptr, SessionRecording{&replayRecorder, {}, reading.games});
  QuestionWatch replayWatch(replayText, replay);
  replay.beforeKey = [&] { replayWatch.look(replayed.game()); };
  runSession(replayed, replay);

  EXPECT_EQ(liveWatch.digests().size(), reading.games.size());
  EXPECT_EQ(replayWatch.digests(), liveWatch.digests());
  // What the play-back gave at its seats is the record's answers, game by game.
  const RecordReading again = readRecords(replayText.text);
  EXPECT_FALSE(again.error) << again.error->line << ": " << again.error->reason;
  EXPECT_EQ(again.games.size(), reading.games.size());
  for (std::size_t game = 0; game < again.games.size() && game < reading.games.size(); ++game) {
    EXPECT_EQ(again.games[game].answers, reading.games[game].answers) << "game " << game;
  }
  return static_cast<int>(reading.games.size());
}

TEST(RecordedSession, PlayingARecordBackShowsTheLiveGamesScreensAndTones) {
  int games = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TextSink liveText;
    GameRecorder liveRecorder(&liveText);
    WatchedLiveConsole live;
    live.digestKeyWaits();
    live.setClock("10:00:" + std::to_string(10 + seed % 50));
    Session played(live, {}, {}, nullptr, SessionRecording{&liveRecorder, {}, {}});
    live.watch(played.game());
    testing::RandomPlayer player(played.game(), live, seed, 25);
    live.setKeySource([&player] { return player.nextKey(); });
    QuestionWatch liveWatch(liveText, live);
    live.beforeKey = [&] { liveWatch.look(played.game()); };
    runSession(played, live);
    // Recording changed nothing the players saw or heard.
    EXPECT_EQ(live.observed().value(), testing::kRandomPlayDigests[seed - 1]);
    games += expectPlayBackAsLive(liveText, liveWatch);
  }
  EXPECT_GE(games, 250);
}

TEST(RecordedSession, PlayingTheScriptedGameBackShowsItsScreens) {
  TextSink liveText;
  GameRecorder liveRecorder(&liveText);
  WatchedLiveConsole live;
  live.digestKeyWaits();
  for (const testing::ScriptedKey& key : testing::scriptedRunKeys()) live.pressKey(key.key);
  Session played(live, {}, {}, nullptr, SessionRecording{&liveRecorder, {}, {}});
  live.watch(played.game());
  QuestionWatch liveWatch(liveText, live);
  live.beforeKey = [&] { liveWatch.look(played.game()); };
  runSession(played, live);
  EXPECT_EQ(live.observed().value(), testing::kScriptedRunDigest);
  EXPECT_EQ(expectPlayBackAsLive(liveText, liveWatch), 1);
  EXPECT_NE(liveText.text.find("ende unentschieden"), std::string::npos);
}

}  // namespace
}  // namespace karomatik
