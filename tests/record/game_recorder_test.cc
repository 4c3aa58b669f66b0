// The recorder hands each line to its sink as it comes, so that what was written at any
// moment reads as the games so far; a take-back cuts the sink back to the answer taken back.
#include "record/game_recorder.h"

#include <gtest/gtest.h>

#include <string>

#include "record/counted_random.h"
#include "record/record_text.h"

namespace karomatik {
namespace {

// Runs a recorder through games and compares the text in its sink with what recordText makes of
// the game it holds, so that a cut or an added line on one side alone shows as a difference.
// TextSink stands in for the place the record is written to: it gathers appended pieces in one
// string and shortens that string on a cut. One test plays two games into the same sink, the next
// gives the same calls to a recorder with a sink and to one without, and the last compares a
// counted random source with a plain one.
class TextSink : public RecordSink {
 public:
  void append(std::string_view more) override { text.append(more); }
  void cutTo(std::size_t size) override { text.resize(size); }
  std::string text;
};

GameRecord header(const char* second) {
  GameRecord game;
  game.names[1] = "Anna";
  game.names[2] = second;
  game.computerLevel[2] = 2;
  game.targetScore = 4;
  game.seed = 9;
  game.drawsBefore = 3;
  return game;
}

TEST(GameRecorder, WritesEachLineAsItComesAndTakesAnswersBack) {
  TextSink sink;
  GameRecorder recorder(&sink);
  EXPECT_FALSE(recorder.game());
  recorder.begin(header("Computer"));
  EXPECT_TRUE(recorder.underWay());
  EXPECT_EQ(sink.text, recordHeader(header("Computer")));
  recorder.answered({1, QuestionKind::claim, Answer::at({2, 3}), {}});
  recorder.answered({2, QuestionKind::claim, Answer::at({4, 4}), {}});
  EXPECT_EQ(sink.text, recordText(*recorder.game()));

  // Of the two answers one stays, and player 2's line must leave the sink together with the
  // answer.
  recorder.takeBack(1);
  ASSERT_EQ(recorder.game()->answers.size(), 1u);
  EXPECT_EQ(sink.text, recordText(*recorder.game()));
  recorder.answered({2, QuestionKind::claim, Answer::at({5, 5}), {}});
  recorder.ended({RecordedEnd::Kind::abandoned, 0});
  EXPECT_FALSE(recorder.underWay());
  // Taken before the next begin(), because game() then returns the new game while the sink still
  // holds this one in front of it.
  const std::string first = recordText(*recorder.game());
  EXPECT_EQ(sink.text, first);

  // The next game of the run follows in the same sink.
  recorder.begin(header("Bernd"));
  recorder.answered({1, QuestionKind::useExtra, Answer::yes(), {}});
  recorder.takeBack(0);
  recorder.answered({1, QuestionKind::useExtra, Answer::no(), {}});
  EXPECT_EQ(sink.text, first + recordText(*recorder.game()));
  const RecordReading reading = readRecords(sink.text);
  ASSERT_FALSE(reading.error);
  ASSERT_EQ(reading.games.size(), 2u);
  EXPECT_EQ(reading.games[1], *recorder.game());
}

TEST(GameRecorder, WithoutASinkKeepsTheSameGame) {
  TextSink sink;
  GameRecorder written(&sink);
  GameRecorder kept;
  for (GameRecorder* recorder : {&written, &kept}) {
    recorder->begin(header("Computer"));
    recorder->answered({1, QuestionKind::useExtra, Answer::yes(), {}});
    // A declined pick carries a field of its own beside the answer, so this line covers the fourth
    // member too.
    recorder->answered({1, QuestionKind::pick, Answer::no(), Field{3, 4}});
    recorder->answered({1, QuestionKind::claim, Answer::at({2, 3}), {}});
    recorder->takeBack(2);
    recorder->answered({1, QuestionKind::claim, Answer::at({9, 9}), {}});
    EXPECT_TRUE(recorder->underWay());
    recorder->ended({RecordedEnd::Kind::won, 1});
  }
  ASSERT_TRUE(kept.game());
  EXPECT_FALSE(kept.underWay());
  EXPECT_EQ(*kept.game(), *written.game());
  EXPECT_EQ(recordText(*kept.game()), sink.text);
}

TEST(CountedRandom, CountsTheDrawsSinceTheSeed) {
  PortableRandom source;
  CountedRandom counted(source);
  counted.seed(42);
  for (int draw = 0; draw < 5; ++draw) (void)counted.next();
  EXPECT_EQ(counted.seeded(), 42u);
  EXPECT_EQ(counted.drawn(), 5u);
  // Both sources have now given five draws from seed 42, so the sixth must agree: counting may
  // neither swallow nor add a draw.
  PortableRandom same(42);
  for (int draw = 0; draw < 5; ++draw) (void)same.next();
  EXPECT_EQ(counted.next(), same.next());
  counted.seed(7);
  EXPECT_EQ(counted.drawn(), 0u);
}

}  // namespace
}  // namespace karomatik
