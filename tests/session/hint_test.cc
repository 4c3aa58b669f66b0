// F2's tip in a person's claim: the cursor walks, at the pace of the computer's walk, to the
// field level 4 would claim there, and nothing is claimed; a key during the walk ends it and
// acts as ever; no tip where hints are not offered (over the network) or while the computer
// moves.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ai/seat_answer.h"
#include "console/keys.h"
#include "present/board_geometry.h"
#include "present/board_paint.h"
#include "session/cursor_dialog.h"
#include "session/session.h"
#include "support/fake_console.h"
#include "support/help_rows.h"
#include "support/plain_person.h"
#include "support/test_thinkers.h"

namespace karomatik {
namespace {

using testing::FakeConsole;
using testing::HeldThinker;
using testing::Person;
using testing::ThinkAtOnceUnlimited;

// A person (player 1) against the computer at level 1, or against a second person with
// `computer` 0, the clock at `time`; hints offered when `hints`.
struct HintGame {
  HintGame(const char* time, int computer, bool hints, Thinker* thinksOn = nullptr)
      : session((console.setClock(time), console), {}, levels(computer),
                thinksOn != nullptr ? thinksOn : &thinker),
        person(session, 10, 1) {
    if (hints) session.offerHints();
  }
  static PerPlayer<int> levels(int computer) {
    PerPlayer<int> levels;
    levels[kSecondPlayer] = computer;
    return levels;
  }
  // Plays until the person is asked for his `turn`th claim (from 1), the computer's keys at
  // once.
  void playToClaim(int turn) {
    int claims = 0;
    bool waiting = false;
    for (;;) {
      const bool asked = !session.computerKeyDelay() &&
                         session.game().keys.topic() == HelpTopic::move &&
                         session.game().state.currentPlayer == kFirstPlayer;
      if (asked && !waiting && ++claims == turn) return;
      waiting = asked;
      if (session.computerKeyDelay()) {
        session.pressComputerKey();
      } else {
        session.press(person.nextKey());
      }
    }
  }
  // The field level 4 chooses for the person's claim as the game stands.
  [[nodiscard]] Field levelFourClaim() const {
    const Game& game = session.game();
    ComputerPlayer levelFour(kHighestComputerLevel,
                             decisionSeed(*game.recorder->game(), kFirstPlayer));
    return answerOf(levelFour, Position(game.state), QuestionKind::claim).field;
  }
  [[nodiscard]] std::size_t answers() const {
    return session.game().recorder->game()->answers.size();
  }
  FakeConsole console;
  ThinkAtOnceUnlimited thinker;
  Session session;
  Person person;
};

// Takes the steps of the tip's walk, each due after the computer's walk step, and returns the
// fields the cursor stood on after each, where it showed in the computer's look (the yellow
// cursor).
std::vector<Field> walkTheTip(Session& session, const FakeConsole& console) {
  std::vector<Field> walk;
  while (const auto delay = session.computerKeyDelay()) {
    EXPECT_EQ(*delay, std::chrono::milliseconds(120));
    session.pressComputerKey();
    const Field at = cursorField(session.game().state);
    walk.push_back(at);
    EXPECT_EQ(console.screen().cell(fieldScreenRow(at), fieldScreenCol(at)).fg, kHighlightColor);
  }
  return walk;
}

bool adjacent(Field a, Field b) {
  const auto ringStep = [](int from, int to) {
    const int ahead = ((to - from) % kBoardSize + kBoardSize) % kBoardSize;
    return ahead == 1 || ahead == kBoardSize - 1;
  };
  return (a.row == b.row && ringStep(a.col, b.col)) || (a.col == b.col && ringStep(a.row, b.row));
}

TEST(Hint, F2WalksToLevelFoursClaimClaimsNothingAndEnterThenClaimsThere) {
  // Against the computer, and two people at one keyboard.
  for (const int computer : {1, 0}) {
    for (const char* time : {"10:00:07", "10:00:31"}) {
      SCOPED_TRACE(std::string(time) + " against level " + std::to_string(computer));
      HintGame play(time, computer, true);
      play.playToClaim(3);
      Session& session = play.session;
      const Game& game = session.game();
      EXPECT_TRUE(game.hintable);
      const Field tip = play.levelFourClaim();
      const Board board = game.state.board;
      const std::size_t answers = play.answers();
      Field from = cursorField(game.state);
      EXPECT_TRUE(session.press(std::string(keys::kF2)));
      const std::vector<Field> walk = walkTheTip(session, play.console);
      for (const Field step : walk) {
        EXPECT_TRUE(adjacent(from, step));
        from = step;
      }
      EXPECT_EQ(cursorField(game.state), tip);
      EXPECT_EQ(game.state.board, board);
      EXPECT_EQ(play.answers(), answers);
      EXPECT_EQ(game.keys.topic(), HelpTopic::move);
      EXPECT_EQ(game.state.currentPlayer, kFirstPlayer);
      // The same position gives the same tip.
      EXPECT_TRUE(session.press(std::string(keys::kF2)));
      EXPECT_TRUE(walkTheTip(session, play.console).empty());
      EXPECT_EQ(cursorField(game.state), tip);
      // Enter claims the field under the cursor, as ever.
      EXPECT_TRUE(session.press(std::string(keys::kEnter)));
      ASSERT_EQ(play.answers(), answers + 1);
      const RecordedAnswer& claim = game.recorder->game()->answers.back();
      EXPECT_EQ(claim.question, QuestionKind::claim);
      EXPECT_EQ(claim.answer, Answer::at(tip));
    }
  }
}

TEST(Hint, AKeyDuringTheWalkEndsItAndActsAsEver) {
  struct Case {
    std::string_view key;
    HelpTopic after;
  };
  for (const Case& key : {Case{keys::kRight, HelpTopic::move}, Case{keys::kEsc, HelpTopic::names},
                          Case{keys::kF1, HelpTopic::move}}) {
    SCOPED_TRACE(static_cast<int>(key.after));
    // A seed whose tip is at least two steps away.
    bool walked = false;
    for (const char* time : {"10:00:07", "10:00:31", "10:00:44", "10:00:12", "10:00:50"}) {
      HintGame play(time, 1, true);
      play.playToClaim(2);
      Session& session = play.session;
      const Game& game = session.game();
      const Field from = cursorField(game.state);
      const Field tip = play.levelFourClaim();
      if (adjacent(from, tip) || from == tip) continue;
      walked = true;
      ASSERT_TRUE(session.press(std::string(keys::kF2)));
      ASSERT_TRUE(session.computerKeyDelay());
      session.pressComputerKey();
      const Field stepped = cursorField(game.state);
      EXPECT_TRUE(session.press(std::string(key.key)));
      // The walk is over: nothing more is due.
      EXPECT_FALSE(session.computerKeyDelay());
      EXPECT_EQ(game.keys.topic(), key.after);
      if (key.key == keys::kRight) {
        EXPECT_EQ(cursorField(game.state), steppedField(stepped, CursorKey::right, kBoardSize));
      } else if (key.key == keys::kF1) {
        EXPECT_TRUE(session.helpShown());
        EXPECT_TRUE(session.press(" "));
        EXPECT_EQ(cursorField(game.state), stepped);
      }
      break;
    }
    EXPECT_TRUE(walked);
  }
}

// The tip is thought beside the screen: while the thought runs, keys still count (the thought
// is stopped first), and nothing waits for it.
TEST(Hint, KeysDuringTheThoughtStopItAndActAsEver) {
  for (const std::string_view key : {keys::kRight, keys::kEsc}) {
    HeldThinker thinker;
    HintGame play("10:00:31", 0, true, &thinker);
    play.playToClaim(2);
    Session& session = play.session;
    const Field cursor = cursorField(session.game().state);
    ASSERT_TRUE(session.press(std::string(keys::kF2)));
    EXPECT_TRUE(thinker.thinking());
    // While it thinks, the front end only looks again soon whether it is done.
    EXPECT_EQ(session.computerKeyDelay(), std::chrono::milliseconds(10));
    session.pressComputerKey();
    EXPECT_EQ(cursorField(session.game().state), cursor);
    EXPECT_TRUE(session.press(std::string(key)));
    EXPECT_EQ(thinker.cancelled(), 1);
    EXPECT_FALSE(session.computerKeyDelay());
    if (key == keys::kRight) {
      EXPECT_EQ(cursorField(session.game().state),
                steppedField(cursor, CursorKey::right, kBoardSize));
    } else {
      EXPECT_EQ(session.game().keys.topic(), HelpTopic::names);
    }
  }
}

// Where hints are not offered (the network game's session), F2 changes nothing, the help
// stays as it was, and while the computer moves F2 is dropped like every key but Esc.
TEST(Hint, F2IsIgnoredWithoutHintsAndDuringTheComputersMove) {
  HintGame plain("10:00:07", 1, false);
  plain.playToClaim(2);
  const TextScreen before = plain.console.screen();
  const Field cursor = cursorField(plain.session.game().state);
  EXPECT_FALSE(plain.session.game().hintable);
  EXPECT_TRUE(plain.session.press(std::string(keys::kF2)));
  EXPECT_FALSE(plain.session.computerKeyDelay());
  EXPECT_EQ(cursorField(plain.session.game().state), cursor);
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(plain.console.screen().rowText(row), before.rowText(row));
  }
  using testing::helpKeyRows;
  EXPECT_EQ(helpKeyRows(plain.session, plain.console).find(kHintHelp), std::string::npos);

  HintGame offered("10:00:07", 1, true);
  offered.playToClaim(2);
  // The help names F2 at the end of the move's keys, within 80 columns.
  const std::string rows = helpKeyRows(offered.session, offered.console);
  EXPECT_NE(rows.find("Namen. " + std::string(kHintHelp)), std::string::npos) << rows;
  EXPECT_EQ(offered.console.screen().cell(kHelpKeysRow + 3, kScreenCols).code, ' ');
  // The computer's move: F2 is not taken, and its walk goes on as planned.
  while (!offered.session.computerKeyDelay()) {
    offered.session.press(offered.person.nextKey());
  }
  EXPECT_FALSE(offered.session.game().hintable);
  const Field computersCursor = cursorField(offered.session.game().state);
  EXPECT_FALSE(offered.session.press(std::string(keys::kF2)));
  EXPECT_EQ(cursorField(offered.session.game().state), computersCursor);
  offered.session.pressComputerKey();
  EXPECT_EQ(offered.session.game().state.currentPlayer, kSecondPlayer);
}

}  // namespace
}  // namespace karomatik
