// A record's game played on the rules: its random numbers restored, and every answer given to
// the turn machine in turn, so a record the rules do not take is refused at its line.
#pragma once

#include <cstddef>
#include <optional>

#include "record/game_record.h"
#include "record/record_text.h"
#include "rules/position.h"
#include "rules/random.h"

namespace karomatik {

// The game's random numbers as they stood when the record's game began: `random` seeded with
// its seed and its drawsBefore numbers drawn.
void restoreDraws(const GameRecord& record, Random& random);

// Whether each player draws his awards among the extras 1 to 6 (by his name, awardExtra).
[[nodiscard]] PerPlayer<bool> favouredPlayers(const GameRecord& record);

// Plays the first `answers` answers of the record's game on `position` from a new game, with
// draws from `chance` (restored by restoreDraws). Requires: a record checkRecord took, and
// answers <= record.answers.size().
void playRecord(const GameRecord& record, std::size_t answers, Position& position, Random& chance);

// Whether the rules take every answer of `record` where it stands, each for the question the
// rules ask then, and end the game as its end line says (a game without an end line must still
// be under way); else the first line that does not fit, the game's version line being
// `firstLine`.
[[nodiscard]] std::optional<RecordError> checkRecord(const GameRecord& record, int firstLine);

// Reads the games of `text` (readRecords) and checks each on the rules (checkRecord): the
// games, or the first error.
[[nodiscard]] RecordReading readPlayableRecords(std::string_view text);

}  // namespace karomatik
