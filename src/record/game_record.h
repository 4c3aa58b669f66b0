// A game as it was played: who sat at each seat, the target, where the game's random numbers
// stood when it began, and every answer a player gave, with the question it answered. Played
// through the rules again, it gives the same game: the record of --record, --replay, resume
// and undo.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/per_player.h"
#include "rules/question.h"

namespace karomatik {

// One answer of the game: the player asked, the kind of question, and his answer (yes or no
// to the extra; a field, or no for none, to a pick or a block; a field to a claim).
struct RecordedAnswer {
  int player = 1;
  QuestionKind question = QuestionKind::claim;
  Answer answer;
  // A no to a pick or a block: where the cursor was left, which the move then starts from
  // (only the screen shows it; nothing when not known).
  std::optional<Field> cursor;
  friend bool operator==(const RecordedAnswer&, const RecordedAnswer&) = default;
};

// How a recorded game ended; a record without an end is a game still under way.
struct RecordedEnd {
  enum class Kind { won, drawn, abandoned };
  Kind kind = Kind::won;
  int winner = 0;  // won: 1 or 2
  friend bool operator==(const RecordedEnd&, const RecordedEnd&) = default;
};

// The end of a game decided with `winner` (0: drawn).
[[nodiscard]] constexpr RecordedEnd decidedEnd(int winner) {
  return winner == 0 ? RecordedEnd{RecordedEnd::Kind::drawn, 0}
                     : RecordedEnd{RecordedEnd::Kind::won, winner};
}

// The lowest and highest level of a computer seat (0 in computerLevel: a person).
inline constexpr int kLowestRecordedLevel = 1;
inline constexpr int kHighestRecordedLevel = 4;
// The most draws a record may say were made before its game began: skipping them stays well
// under a second.
inline constexpr std::uint64_t kMostDrawsBefore = 10'000'000;

struct GameRecord {
  PerPlayer<std::string> names;
  PerPlayer<int> computerLevel;  // 0: a person
  int targetScore = 1;           // 1 to 10
  // The game's random numbers: the generator seeded with `seed`, then `drawsBefore` numbers
  // drawn (by earlier games of the same run) before this game's first.
  std::uint32_t seed = 0;
  std::uint64_t drawsBefore = 0;
  std::vector<RecordedAnswer> answers;
  std::optional<RecordedEnd> end;
  friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

}  // namespace karomatik
