// The record's text: what the writer writes the reader reads back as the same games, and
// every kind of broken record is refused at the line that is wrong.
#include "record/record_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace karomatik {
namespace {

GameRecord sampleGame() {
  GameRecord game;
  // The blanks at both ends belong to the name and must survive, which is why kSampleText has two
  // blanks after spieler1: one separates, one is Anna's.
  game.names[1] = " Anna mit Hut ";
  game.names[2] = "Computer";
  game.computerLevel[2] = 3;
  game.targetScore = 10;
  // The highest seed that fits 32 bits; the table of broken records has the next number,
  // 4294967296, refused.
  game.seed = 4294967295U;
  game.drawsBefore = 1234;
  // Picked to show the forms an answer line can take. A refusal is worded by its question (nein,
  // keine, keiner), and the declined pick also writes its field, as in "wahl keine 9,1".
  game.answers = {
      {1, QuestionKind::useExtra, Answer::no(), {}},
      {1, QuestionKind::claim, Answer::at({5, 5}), {}},
      {2, QuestionKind::useExtra, Answer::yes(), {}},
      {2, QuestionKind::pick, Answer::at({9, 1}), {}},
      {2, QuestionKind::pick, Answer::no(), Field{9, 1}},
      {2, QuestionKind::claim, Answer::at({1, 9}), {}},
      {1, QuestionKind::block, Answer::no(), {}},
      {1, QuestionKind::block, Answer::at({8, 8}), {}},
  };
  return game;
}

constexpr std::string_view kSampleText =
    "karomatik-partie 1\n"
    "spieler1  Anna mit Hut \n"
    "spieler2 Computer\n"
    "sitz1 mensch\n"
    "sitz2 computer 3\n"
    "ziel 10\n"
    "zufall 4294967295 1234\n"
    "1 extra nein\n"
    "1 zug 5,5\n"
    "2 extra ja\n"
    "2 wahl 9,1\n"
    "2 wahl keine 9,1\n"
    "2 zug 1,9\n"
    "1 block keiner\n"
    "1 block 8,8\n";

TEST(RecordText, WritesTheDocumentedLines) {
  EXPECT_EQ(recordText(sampleGame()), kSampleText);
  GameRecord ended = sampleGame();
  // Only a won game names a player on its end line; the 0 of the other two kinds is not written.
  for (const auto& [end, line] :
       {std::pair{RecordedEnd{RecordedEnd::Kind::won, 2}, "ende sieg 2\n"},
        std::pair{RecordedEnd{RecordedEnd::Kind::drawn, 0}, "ende unentschieden\n"},
        std::pair{RecordedEnd{RecordedEnd::Kind::abandoned, 0}, "ende abgebrochen\n"}}) {
    ended.end = end;
    EXPECT_EQ(recordText(ended), std::string(kSampleText) + line);
  }
}

TEST(RecordText, ReadsBackWhatItWrote) {
  GameRecord first = sampleGame();
  first.end = RecordedEnd{RecordedEnd::Kind::won, 1};
  GameRecord second = sampleGame();
  // Empty names have to survive the round trip as well. The values that follow sit at the edges of
  // what is read: level 5, target 0 and a seed past 32 bits are refused further down.
  second.names = {};
  second.computerLevel[2] = 0;
  second.computerLevel[1] = 4;
  second.targetScore = 1;
  second.seed = 0;
  second.drawsBefore = kMostDrawsBefore;
  // The second game is still under way: a record the program left when it was killed.
  const RecordReading reading = readRecords(recordText(first) + recordText(second));
  // The message looks into reading.error, which is sound because it is only evaluated when the
  // assertion fails, that is, when there is an error.
  ASSERT_FALSE(reading.error) << reading.error->line << ": " << reading.error->reason;
  ASSERT_EQ(reading.games.size(), 2u);
  EXPECT_EQ(reading.games[0], first);
  EXPECT_EQ(reading.games[1], second);
  // The first game has 7 header lines, 8 answers and an end, 16 lines in all, so the second starts
  // at 17 and its first answer stands at 17 + 7 = 24.
  EXPECT_EQ(reading.firstLines, (std::vector<int>{1, 17}));
  EXPECT_EQ(answerLineNumber(reading.firstLines[1], 0), 24);
}

struct BrokenRecord {
  const char* what;
  std::string text;
  int line;
  std::string_view reason;  // a piece of the sentence the player reads
};

// kSampleText up to and without line `line` (from 1).
std::string sampleLinesBefore(int line) {
  std::size_t end = 0;
  for (int kept = 1; kept < line; ++kept) end = kSampleText.find('\n', end) + 1;
  return std::string(kSampleText.substr(0, end));
}

TEST(RecordText, RefusesABrokenRecordAtItsLine) {
  const std::string header = sampleLinesBefore(8);
  const std::string ended = std::string(kSampleText) + "ende sieg 1\n";
  // Lines count through the whole text, not per game: a game cut off after two lines behind the 16
  // of `ended` is refused at 19, the first line it lacks. A header line out of its place is
  // refused where the expected one should stand. The binary row gives its length because it
  // contains zero bytes, at which a plain literal would end.
  const BrokenRecord broken[] = {
      {"empty", "", 1, "leer"},
      {"another file", "#!/bin/sh\nrm -rf /\n", 1, "keine Karomatik-Aufzeichnung"},
      {"a wrong version", "karomatik-partie 2\n" + header.substr(19), 1, "unbekannte Version"},
      {"no version", "karomatik-partie \n", 1, "unbekannte Version"},
      {"cut within a line", std::string(kSampleText.substr(0, kSampleText.size() - 3)), 15,
       "unvollständig"},
      {"cut within the header", sampleLinesBefore(4), 4, "sitz1"},
      {"cut after the version", "karomatik-partie 1\n", 2, "spieler1 NAME"},
      {"a line too long", header + "1 zug 5,5" + std::string(60, ' ') + "\n", 8, "zu lang"},
      {"a name too long", "karomatik-partie 1\nspieler1 Siebzehn Zeichen!\n", 2, "spieler1 NAME"},
      {"an umlaut in a name", "karomatik-partie 1\nspieler1 J\xc3\xb6rg\n", 2, "Zeichen"},
      {"a name with a brace", "karomatik-partie 1\nspieler1 {x}\n", 2, "spieler1 NAME"},
      {"binary garbage", header + std::string("\x7f\x45\x4c\x46\x02\x01\0\0\n", 9), 8, "Zeichen"},
      {"a carriage return", "karomatik-partie 1\r\n", 1, "Zeichen"},
      {"a level too high", sampleLinesBefore(5) + "sitz2 computer 5\n", 5, "sitz2"},
      {"a level of 0", sampleLinesBefore(4) + "sitz1 computer 0\n", 4, "sitz1"},
      {"target 0", sampleLinesBefore(6) + "ziel 0\n", 6, "ziel ZAHL"},
      {"target 11", sampleLinesBefore(6) + "ziel 11\n", 6, "ziel ZAHL"},
      {"a leading zero", sampleLinesBefore(6) + "ziel 05\n", 6, "ziel ZAHL"},
      {"the header out of order", sampleLinesBefore(6) + "zufall 1 2\n", 6, "ziel ZAHL"},
      {"a seed past 32 bits", sampleLinesBefore(7) + "zufall 4294967296 0\n", 7, "zufall"},
      {"too many draws before", sampleLinesBefore(7) + "zufall 1 10000001\n", 7, "zufall"},
      {"a field off the board", header + "1 zug 0,5\n", 8, "Antwort"},
      {"a field of row 10", header + "1 zug 10,5\n", 8, "Antwort"},
      {"player 3", header + "3 zug 5,5\n", 8, "Antwort"},
      {"a yes for a claim", header + "1 zug ja\n", 8, "Antwort"},
      {"a field for the extra", header + "1 extra 5,5\n", 8, "Antwort"},
      {"a cursor off the board", header + "1 wahl keine 0,1\n", 8, "Antwort"},
      {"a cursor for the extra", header + "1 extra nein 5,5\n", 8, "Antwort"},
      {"no as a prefix", header + "1 block keinerlei\n", 8, "Antwort"},
      {"an unknown end", std::string(kSampleText) + "ende remis\n", 16, "ende sieg 1"},
      {"an answer after the end", ended + "2 zug 1,1\n", 17, "keine neue Partie"},
      {"a second game without an end first", std::string(kSampleText) + "karomatik-partie 1\n", 16,
       "kein Ende"},
      {"a second game cut off", ended + "karomatik-partie 1\nspieler1 X\n", 19, "spieler2"},
      {"a second game of another version", ended + "karomatik-partie 9\n", 17,
       "unbekannte Version"},
  };
  for (const BrokenRecord& record : broken) {
    SCOPED_TRACE(record.what);
    const RecordReading reading = readRecords(record.text);
    ASSERT_TRUE(reading.error);
    EXPECT_EQ(reading.error->line, record.line) << reading.error->reason;
    // Only a piece of the sentence is compared, so its wording can change around that piece.
    EXPECT_NE(reading.error->reason.find(record.reason), std::string::npos)
        << reading.error->reason;
  }
}

TEST(RecordText, RefusesMoreAnswersThanAGameCanHave) {
  std::string text = sampleLinesBefore(8);
  // The <= writes one answer more than the limit, and the error must name exactly that last one,
  // whose index from 0 is kMostRecordedAnswers. Repeating the same claim does not matter here,
  // since the reader does not hold answers against the rules.
  for (std::size_t answer = 0; answer <= kMostRecordedAnswers; ++answer) text += "1 zug 1,1\n";
  const RecordReading reading = readRecords(text);
  ASSERT_TRUE(reading.error);
  EXPECT_EQ(reading.error->line, answerLineNumber(1, kMostRecordedAnswers));
}

}  // namespace
}  // namespace karomatik
