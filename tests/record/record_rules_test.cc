// A record's game against the rules: a game played on the turn machine and recorded is taken
// as it is, and a record the rules do not take is refused at the line that breaks them.
#include "record/record_rules.h"

#include <gtest/gtest.h>

#include <random>

#include "rules/turn_machine.h"

namespace karomatik {
namespace {

// Some legal answer to `question`, drawn from `pick`.
Answer someAnswer(const Question& question, std::mt19937& pick) {
  if (question.kind == QuestionKind::useExtra) {
    return pick() % 2 == 0 ? Answer::yes() : Answer::no();
  }
  if (question.kind != QuestionKind::claim && pick() % 5 == 0) return Answer::no();
  if (question.fields == 0) return Answer::no();
  FieldSet fields = question.fields;
  for (int skip = static_cast<int>(pick() % countFields(fields)); skip > 0; --skip) {
    fields &= fields - 1;
  }
  return Answer::at(fieldAt(lowestField(fields)));
}

// A whole game of random answers, recorded as the session records one; after `stopAfter`
// answers it stops under way.
GameRecord recordedGame(unsigned seed, std::size_t stopAfter = 100000) {
  GameRecord record;
  record.names[1] = "Anna";
  record.names[2] = seed % 2 == 0 ? "Pralk" : "Bernd";
  record.targetScore = 1 + static_cast<int>(seed % 10);
  record.seed = seed;
  record.drawsBefore = seed * 7;
  PortableRandom chance;
  restoreDraws(record, chance);
  Position position;
  position.targetScore = record.targetScore;
  TurnMachine machine(position, chance, nullptr, favouredPlayers(record));
  machine.startGame();
  std::mt19937 pick(seed);
  while (machine.asks() && record.answers.size() < stopAfter) {
    const Question question = machine.question();
    const Answer answer = someAnswer(question, pick);
    record.answers.push_back({question.player, question.kind, answer, {}});
    machine.answer(answer);
  }
  if (machine.decided()) {
    record.end = decidedEnd(machine.winner());
  }
  return record;
}

// The index of the first answer to a question of `kind`.
std::size_t firstOf(const GameRecord& record, QuestionKind kind) {
  for (std::size_t index = 0; index < record.answers.size(); ++index) {
    if (record.answers[index].question == kind) return index;
  }
  return record.answers.size();
}

TEST(RecordRules, TakesRecordedGamesWholeAndUnderWay) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    const GameRecord whole = recordedGame(seed);
    ASSERT_TRUE(whole.end);
    EXPECT_EQ(checkRecord(whole, 1), std::nullopt);
    GameRecord abandoned = recordedGame(seed, whole.answers.size() / 2);
    EXPECT_EQ(checkRecord(abandoned, 1), std::nullopt) << "under way";
    abandoned.end = RecordedEnd{RecordedEnd::Kind::abandoned, 0};
    EXPECT_EQ(checkRecord(abandoned, 1), std::nullopt) << "abandoned";
    // Read back from its text, the record is the same game.
    const RecordReading reading = readRecords(recordText(whole));
    ASSERT_EQ(reading.games.size(), 1u);
    EXPECT_EQ(reading.games[0], whole);
  }
}

TEST(RecordRules, PlaysTheRecordToWhereItStood) {
  const GameRecord record = recordedGame(11);
  const std::size_t half = record.answers.size() / 2;
  const GameRecord under = recordedGame(11, half);
  PortableRandom chance;
  restoreDraws(record, chance);
  Position position;
  playRecord(record, half, position, chance);
  PortableRandom again;
  restoreDraws(under, again);
  Position replayed;
  playRecord(under, under.answers.size(), replayed, again);
  EXPECT_EQ(position.board, replayed.board);
  EXPECT_EQ(position.turn, replayed.turn);
  EXPECT_EQ(position.scores, replayed.scores);
  EXPECT_EQ(position.heldExtra, replayed.heldExtra);
  // The same draws follow.
  EXPECT_EQ(chance.next(), again.next());
}

struct Breakage {
  const char* what;
  std::function<void(GameRecord&)> breakIt;
  std::function<std::size_t(const GameRecord&)> line;  // the answer index refused
  std::string_view reason;
};

TEST(RecordRules, RefusesWhatTheRulesDoNotTake) {
  const Breakage breakages[] = {
      {"a claim of a taken field",
       [](GameRecord& r) {
         const std::size_t second = firstOf(r, QuestionKind::claim) + 1;
         r.answers[second].answer = r.answers[firstOf(r, QuestionKind::claim)].answer;
       },
       [](const GameRecord& r) { return firstOf(r, QuestionKind::claim) + 1; }, "nicht zu"},
      {"the wrong player", [](GameRecord& r) { r.answers[0].player = 2; },
       [](const GameRecord&) { return std::size_t{0}; }, "Spieler 1 nach seinem Zug"},
      {"an answer to a question not asked",
       [](GameRecord& r) {
         r.answers[0] = {1, QuestionKind::useExtra, Answer::yes(), {}};
       },
       [](const GameRecord&) { return std::size_t{0}; }, "nach seinem Zug"},
      {"a block that is no bright block",
       [](GameRecord& r) {
         const std::size_t block = firstOf(r, QuestionKind::block);
         r.answers[block].answer = Answer::at({8, 8});
       },
       [](const GameRecord& r) { return firstOf(r, QuestionKind::block); }, "nicht zu"},
      {"the other winner", [](GameRecord& r) { r.end->winner = opponentOf(r.end->winner); },
       [](const GameRecord& r) { return r.answers.size(); }, "ende sieg"},
      {"abandoned when it was decided",
       [](GameRecord& r) {
         r.end = RecordedEnd{RecordedEnd::Kind::abandoned, 0};
       },
       [](const GameRecord& r) { return r.answers.size(); }, "ende sieg"},
      {"decided without its end", [](GameRecord& r) { r.end.reset(); },
       [](const GameRecord& r) { return r.answers.size(); }, "Ende fehlt"},
      {"an answer after the decision", [](GameRecord& r) { r.answers.push_back(r.answers.back()); },
       [](const GameRecord& r) { return r.answers.size() - 1; }, "schon entschieden"},
      {"another seed", [](GameRecord& r) { r.seed += 1; }, {}, ""},
  };
  for (const Breakage& breakage : breakages) {
    SCOPED_TRACE(breakage.what);
    int refused = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
      GameRecord record = recordedGame(seed);
      if (firstOf(record, QuestionKind::block) == record.answers.size() ||
          record.end->kind != RecordedEnd::Kind::won) {
        continue;  // a game without a block or a winner breaks not every way
      }
      breakage.breakIt(record);
      const std::optional<RecordError> error = checkRecord(record, 3);
      if (std::string_view(breakage.what) == "another seed") {
        // Other draws give other extras: the answers stop fitting somewhere, or the end.
        refused += error ? 1 : 0;
        continue;
      }
      ASSERT_TRUE(error) << "seed " << seed;
      EXPECT_EQ(error->line, answerLineNumber(3, breakage.line(record))) << error->reason;
      EXPECT_NE(error->reason.find(breakage.reason), std::string::npos) << error->reason;
      ++refused;
    }
    EXPECT_GE(refused, 3);
  }
}

}  // namespace
}  // namespace karomatik
