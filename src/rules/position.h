// A position of a game: the board, the scores, the target, whose turn it is and the extras
// each player holds and has active. Everything the rules read and change.
#pragma once

#include "rules/board.h"
#include "rules/extra.h"
#include "rules/per_player.h"

namespace karomatik {

// Whether a rule let the game go on or decided it; a decided game ends the turn at once.
enum class Outcome { goesOn, decided };

struct Position {
  Board board;
  int targetScore = 0;    // 1 to 10
  int currentPlayer = 0;  // 1 or 2 during a game
  PerPlayer<int> scores;
  PerPlayer<Extra> heldExtra;
  PerPlayer<Extra> activeExtra;
};

// New-game values: player 1 to move, an empty board, scores 0, no extras held or active; the
// target stays.
void startGame(Position& position);

}  // namespace karomatik
