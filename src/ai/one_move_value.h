// How good a position is for a player when his opponent moves next, one move deep: the score,
// the opponent's next squares (one that would win him the game counts as nearly lost), one's
// own next squares and the forks of both. Levels 2 to 4 rank moves by it.
#pragma once

#include "rules/board.h"
#include "rules/position.h"

namespace karomatik {

inline constexpr int kWinValue = 1'000'000;
inline constexpr int kSquareValue = 1000;

// Whether the value looks at forks too: the opponent's claims that would make two squares at
// once (one of which he then scores), one's own such claims, and, where the opponent's next
// square wins him the game, how many such squares are left to block.
enum class Forks { unseen, seen };

// The value of `after` for `player`: kWinValue won, -kWinValue lost, 0 drawn or even.
[[nodiscard]] int valueOneMoveDeep(const Position& after, int player, Forks forks = Forks::seen);

// The empty fields whose claim by `player` leaves him two or more fields that complete a
// square: a fork his opponent cannot block at once.
[[nodiscard]] FieldSet fieldsMakingFork(const Board& board, int player);

}  // namespace karomatik
