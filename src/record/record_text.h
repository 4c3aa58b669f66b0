// The game record as text, one line a step, that a person can read and follow the game by:
//
//   karomatik-partie 1       the format and its version
//   spieler1 Anna            the names, exactly as typed (0 to 16 characters)
//   spieler2 Computer
//   sitz1 mensch             who plays each seat: a person, or the computer at level 1 to 4
//   sitz2 computer 3
//   ziel 5                   the squares that win, 1 to 10
//   zufall 37 1234           the seed of the game's random numbers, and how many were drawn
//                            before this game began
//   1 extra ja               then one line per answer: the player, the question, the answer
//   1 wahl 3,4               (extra: ja or nein; wahl, a field for extra 1 to 3: row,column,
//   1 wahl keine 3,4         or keine and where the cursor was left; block, the top-left
//   2 zug 5,5                field for extra 8: row,column, or keiner and the cursor; zug,
//   ...                      the field claimed)
//   ende sieg 2              the end: sieg 1 or 2, unentschieden, or abgebrochen
//
// A file may hold several games one after the other, each from its version line. A game
// without its end line is one still under way (a program that was killed); every line ends
// with a line feed, so a file cut off within a line is refused. Pure text work: no file I/O.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/game_record.h"

namespace karomatik {

// The lines before the first answer, and the longest line a record may hold.
inline constexpr int kRecordHeaderLines = 7;
inline constexpr std::size_t kLongestRecordLine = 64;
// The most answers of one game: far more than a game can take (every claim fills a field
// for good, and a turn asks at most four questions).
inline constexpr std::size_t kMostRecordedAnswers = 1000;

// The header of `record`: its lines up to the first answer.
[[nodiscard]] std::string recordHeader(const GameRecord& record);
// The line of one answer, and of the end, each with its line feed.
[[nodiscard]] std::string answerLine(const RecordedAnswer& answer);
[[nodiscard]] std::string endLine(const RecordedEnd& end);
// The whole record: header, answers, and the end when it has one.
[[nodiscard]] std::string recordText(const GameRecord& record);

// Where a record is wrong: the line (from 1) and why, as one German sentence for the player.
struct RecordError {
  int line = 0;
  std::string reason;
  friend bool operator==(const RecordError&, const RecordError&) = default;
};

// The games of a record, each with the line its version line stands on; or the first error.
struct RecordReading {
  std::vector<GameRecord> games;
  std::vector<int> firstLines;
  std::optional<RecordError> error;
};

// Reads every game of `text`; stops at the first line that is not in the format. Checks the
// form and the ranges of every value, not whether the rules allow the answers.
[[nodiscard]] RecordReading readRecords(std::string_view text);

// The line of answer `index` of a game whose version line is line `firstLine`.
[[nodiscard]] constexpr int answerLineNumber(int firstLine, std::size_t index) {
  return firstLine + kRecordHeaderLines + static_cast<int>(index);
}

}  // namespace karomatik
