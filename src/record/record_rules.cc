/*
 * Plays a record through a turn machine that is set up the same way for checking and for
 * replaying, so both run from the same start. checkRecord uses a generator and a position of its
 * own and compares each answer with the machine's question before handing it on. playRecord makes
 * no such comparison and leaves its result in the caller's position.
 */
#include "record/record_rules.h"

#include <string>

#include "rules/award.h"
#include "rules/turn_machine.h"

namespace karomatik {
namespace {

std::string questionText(QuestionKind kind) {
  switch (kind) {
    case QuestionKind::useExtra:
      return ", ob er sein Extra einsetzt";
    case QuestionKind::pick:
      return " nach einem Feld für sein Extra";
    case QuestionKind::block:
      return " nach dem Block für sein Extra";
    case QuestionKind::claim:
      break;
  }
  return " nach seinem Zug";
}

std::string lineText(const RecordedAnswer& answer) {
  std::string line = answerLine(answer);
  // Drops the line feed, so that the line can stand inside a quoted message.
  line.pop_back();
  return line;
}

// The turn machine of the record's game on `position`, at its first question.
TurnMachine startRecordedGame(const GameRecord& record, Position& position, Random& chance) {
  position.targetScore = record.targetScore;
  TurnMachine machine(position, chance, nullptr, favouredPlayers(record));
  machine.startGame();
  return machine;
}

}  // namespace

void restoreDraws(const GameRecord& record, Random& random) {
  // Seeding starts the sequence anew, so it comes first. With drawsBefore 1234 the loop throws
  // 1234 numbers away, and the game's first draw is the 1235th.
  random.seed(record.seed);
  for (std::uint64_t draw = 0; draw < record.drawsBefore; ++draw) (void)random.next();
}

PerPlayer<bool> favouredPlayers(const GameRecord& record) {
  PerPlayer<bool> favoured;
  for (const int player : kPlayers) favoured[player] = record.names[player] == kFavouredName;
  return favoured;
}

void playRecord(const GameRecord& record, std::size_t answers, Position& position, Random& chance) {
  TurnMachine machine = startRecordedGame(record, position, chance);
  for (std::size_t index = 0; index < answers; ++index) {
    machine.answer(record.answers[index].answer);
  }
}

std::optional<RecordError> checkRecord(const GameRecord& record, int firstLine) {
  PortableRandom chance;
  restoreDraws(record, chance);
  Position position;
  TurnMachine machine = startRecordedGame(record, position, chance);
  for (std::size_t index = 0; index < record.answers.size(); ++index) {
    const RecordedAnswer& answer = record.answers[index];
    const int line = answerLineNumber(firstLine, index);
    // Answers left over after the game is decided are refused here, before a question is asked
    // for.
    if (!machine.asks()) return RecordError{line, "die Partie ist hier schon entschieden"};
    const Question question = machine.question();
    if (question.player != answer.player || question.kind != answer.question) {
      return RecordError{line, "hier fragen die Regeln Spieler " + std::to_string(question.player) +
                                   questionText(question.kind)};
    }
    if (!isLegal(question, answer.answer)) {
      return RecordError{line, "die Regeln lassen \"" + lineText(answer) + "\" hier nicht zu"};
    }
    machine.answer(answer.answer);
  }
  // The line after the last answer: with firstLine 1 and 3 answers it is 1 + 7 + 3 = 11.
  const int endLineNumber = answerLineNumber(firstLine, record.answers.size());
  if (!record.end) {
    if (!machine.decided()) return std::nullopt;
    return RecordError{endLineNumber, "die Partie ist entschieden, doch ihr Ende fehlt"};
  }
  // An undecided game can only end as abandoned and a decided one never does, so a win recorded
  // too early and an abandonment recorded too late are both refused below.
  const RecordedEnd ruled = machine.decided() ? decidedEnd(machine.winner())
                                              : RecordedEnd{RecordedEnd::Kind::abandoned, 0};
  if (*record.end != ruled) {
    std::string told = endLine(ruled);
    told.pop_back();
    return RecordError{endLineNumber, "nach den Regeln steht hier \"" + told + "\""};
  }
  return std::nullopt;
}

RecordReading readPlayableRecords(std::string_view text) {
  RecordReading reading = readRecords(text);
  // An error of the reading keeps the loop from starting, and the first error of the rules ends
  // it.
  for (std::size_t game = 0; game < reading.games.size() && !reading.error; ++game) {
    reading.error = checkRecord(reading.games[game], reading.firstLines[game]);
  }
  return reading;
}

}  // namespace karomatik
