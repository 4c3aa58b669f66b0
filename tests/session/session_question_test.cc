// The session asked from outside its keys: the question it waits on with its legal answers,
// answers given straight, and a game abandoned from any of its waits.
#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "session/session.h"
#include "support/fake_console.h"
#include "support/key_script.h"
#include "support/scripted_random.h"

namespace karomatik {
namespace {

using testing::FakeConsole;
using testing::joined;
using testing::KeyList;
using testing::keysToChoose;
using testing::typed;
using testing::valueForDraw;

// Made into strings once, because `press` is handed strings and the braced key lists below are
// built from them.
const std::string kEnter(keys::kEnter);
const std::string kEsc(keys::kEsc);

// From the title to player 1's first move, target 3.
KeyList toTheBoard() {
  // Each name ends with Enter; the two steps right and the last Enter then choose the target. The
  // "target" wait further down is this list without that final choice.
  return joined({{"t"},
                 typed("Anna"),
                 {kEnter},
                 typed("Bert"),
                 {kEnter},
                 testing::repeated(keys::kRight, 2),
                 {kEnter}});
}

// A session whose every award draws `draw` (100: none), after `keys`.
struct Played {
  // The session already exists when this body runs, but no key has been pressed yet. The random
  // values must be scripted before the keys, because the keys play the moves that draw them. Ten
  // equal values are laid in, so a short script of moves gets the same draw at each award.
  explicit Played(const KeyList& keys, int draw = 100) {
    for (int i = 0; i < 10; ++i) console.scriptRandom({valueForDraw(draw, 100)});
    for (const std::string& key : keys) session.press(key);
  }
  // Must stay declared before the session, which is built from it: members are initialised in this
  // order.
  FakeConsole console;
  Session session{console};
};

// Compares the cursor and the current colours as well as the cells, so two screens that look alike
// but would continue differently count as different.
bool sameScreen(const TextScreen& a, const TextScreen& b) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      if (!(a.cell(row, col) == b.cell(row, col))) return false;
    }
  }
  return a.cursorRow() == b.cursorRow() && a.cursorCol() == b.cursorCol() &&
         a.foreground() == b.foreground() && a.background() == b.background();
}

TEST(SessionQuestion, NamesTheScreenTheSeatAndTheTurnsLegalFields) {
  Played title({});
  EXPECT_EQ(title.session.question(), (SessionQuestion{Seat::either, Asked::title}));
  EXPECT_EQ(helpTopicOf(title.session.question()), HelpTopic::title);

  Played move(toTheBoard());
  const SessionQuestion& asked = move.session.question();
  EXPECT_EQ(asked.seat, Seat::player1);
  EXPECT_EQ(asked.asked, Asked::turn);
  EXPECT_EQ(asked.turn.kind, QuestionKind::claim);
  // Nothing is claimed yet, so the whole playing area is legal.
  EXPECT_EQ(asked.turn.fields, kPlayingArea);
  EXPECT_EQ(helpTopicOf(asked), HelpTopic::move);

  // Player 2 is given extra 1 after player 1's first move, uses it and picks.
  Played pick(joined({toTheBoard(), {kEnter, "J"}}), 1);
  EXPECT_EQ(pick.session.question().seat, Seat::player2);
  const Question& turn = pick.session.question().turn;
  EXPECT_EQ(turn.kind, QuestionKind::pick);
  // The pick is asked even though no field can satisfy it, and one is still required. The way out
  // is to answer no, as the next test does.
  EXPECT_EQ(turn.fields, FieldSet{0}) << "player 2 has no bright field yet";
  EXPECT_EQ(turn.required, 1);
  EXPECT_EQ(helpTopicOf(pick.session.question()), HelpTopic::selection);
}

TEST(SessionQuestion, AnAnswerGivenStraightPlaysAsTheKeysWould) {
  // The same claim by two routes: one session walks the cursor to (4, 6) and presses Enter, the
  // other is handed the field. Cursor and colours must agree too, not just the board.
  Played byKeys(joined({toTheBoard(), keysToChoose({4, 6})}));
  Played byAnswer(toTheBoard());
  EXPECT_TRUE(byAnswer.session.answer(Answer::at({4, 6})));
  EXPECT_EQ(byAnswer.session.game().state.board, byKeys.session.game().state.board);
  EXPECT_EQ(byAnswer.session.question(), byKeys.session.question());
  EXPECT_TRUE(sameScreen(byAnswer.console.screen(), byKeys.console.screen()));

  // The extra question takes yes or no, a pick no.
  Played extra(joined({toTheBoard(), {kEnter}}), 1);
  ASSERT_EQ(extra.session.question().turn.kind, QuestionKind::useExtra);
  EXPECT_TRUE(extra.session.answer(Answer::yes()));
  EXPECT_EQ(extra.session.question().turn.kind, QuestionKind::pick);
  EXPECT_TRUE(extra.session.answer(Answer::no()));
  EXPECT_EQ(extra.session.question().turn.kind, QuestionKind::claim);
  // Declining the pick gives up the extra that the yes had activated, and the turn goes on with an
  // ordinary claim.
  EXPECT_EQ(extra.session.game().state.activeExtra[2], Extra::none);
}

TEST(SessionQuestion, AnswersTheQuestionDoesNotTakeAreRefused) {
  Played move(joined({toTheBoard(), keysToChoose({1, 1})}));  // (1, 1) is player 1's now
  const GameState before = move.session.game().state;
  // Player 2 is asked for a claim, which is neither a yes nor a no. Of the fields, (1, 1) is
  // taken, row 0 lies above the board and column 10 lies to the right of it.
  for (const Answer answer :
       {Answer::no(), Answer::yes(), Answer::at({1, 1}), Answer::at({0, 3}), Answer::at({3, 10})}) {
    EXPECT_FALSE(move.session.answer(answer));
  }
  EXPECT_EQ(move.session.game().state.board, before.board);
  EXPECT_EQ(move.session.question().seat, Seat::player2);

  // The title waits for a key, not for an answer of a turn, so even a yes is refused and the title
  // stays.
  Played title({});
  EXPECT_FALSE(title.session.answer(Answer::yes()));
  EXPECT_EQ(title.session.question().asked, Asked::title);

  // While the help covers the board, nothing is answered.
  Played help(joined({toTheBoard(), {std::string(keys::kF1)}}));
  EXPECT_FALSE(help.session.answer(Answer::at({5, 5})));
  EXPECT_TRUE(help.session.helpShown());
}

TEST(SessionAbandon, EveryWaitOfAGameGoesBackToTheNameEntry) {
  // One row for each place where a game can wait, with the draw that leads there: 1 gives the
  // extra that asks for a pick, 57 one that asks for a block, and 100 gives none, so the plain
  // waits are reached without an extra question.
  const struct {
    const char* name;
    KeyList keys;
    int draw;
  } kWaits[] = {
      {"move", toTheBoard(), 100},
      {"extra question", joined({toTheBoard(), {kEnter}}), 1},
      {"selection", joined({toTheBoard(), {kEnter, "J"}}), 1},
      {"block", joined({toTheBoard(), {kEnter, "j"}}), 57},
      {"help over the move", joined({toTheBoard(), {std::string(keys::kF1)}}), 100},
      {"target", joined({{"t"}, typed("Anna"), {kEnter}, typed("Bert"), {kEnter}}), 100},
  };
  // A person's Esc on the first move goes there too.
  Played byEsc(joined({toTheBoard(), {kEsc}}));
  ASSERT_EQ(byEsc.session.question().asked, Asked::names);
  for (const auto& wait : kWaits) {
    SCOPED_TRACE(wait.name);
    Played played(wait.keys, wait.draw);
    // Read after the keys and before abandoning, so that an award made or an extra spent while the
    // game is being left would show as a difference.
    const Extra held = played.session.game().state.heldExtra[2];
    played.session.abandon();
    EXPECT_FALSE(played.session.finished());
    EXPECT_EQ(played.session.question(), (SessionQuestion{Seat::player1, Asked::names}));
    // The screen has to match the one after Esc whichever wait was left, so nothing of the help,
    // the prompts or the board may remain on it.
    EXPECT_TRUE(sameScreen(played.console.screen(), byEsc.console.screen()));
    EXPECT_EQ(played.session.game().state.heldExtra[2], held) << "nothing more of the game ran";
  }
}

TEST(SessionAbandon, OnTheNameEntryTheProgramEnds) {
  // Stops in the middle of the first name. Here the same call finishes the session, while within a
  // game it only steps back to this entry.
  Played names(joined({{"t"}, typed("An")}));
  names.session.abandon();
  EXPECT_TRUE(names.session.finished());
}

}  // namespace
}  // namespace karomatik
