// The program started from a game record: a kept game continued where it stood (resume, and
// undo, which continues the record without its last moves), or recorded games played back.
#pragma once

#include <cstddef>
#include <span>

#include "record/game_record.h"
#include "session/game.h"
#include "session/task.h"

namespace karomatik {

// Draws the game screen of `record`'s game, restores its random numbers and plays its first
// `answers` answers at once (no tone sounds), so that the position, the draws and the screen
// stand as they stood; then the game goes on at its seats, and the program after it as ever
// (names, target, games) until Esc on the names. The caller records the game itself.
// Requires: a record that checkRecord takes, answers <= record.answers.size().
[[nodiscard]] Task<void> continueProgram(Game& game, GameRecord record, std::size_t answers);

// Plays `records` back one after the other, each from its first turn, its answers given at
// their seats (game.replaying) with the screens and tones of a game; ends after the last.
// `records` must outlive the program.
[[nodiscard]] Task<void> replayProgram(Game& game, std::span<const GameRecord> records);

}  // namespace karomatik
