// The end of a game: the draw message or the winner frame with the blinking target and the
// fanfare, shown over the game screen until a key is pressed.
#pragma once

#include "game/game.h"

namespace karomatik {

// The winner of a full board: the player with more squares, or 0 when the scores are equal.
[[nodiscard]] int fullBoardWinner(const GameState& state);

// Ends the game on a full board with the result of comparing the scores. Never returns.
[[noreturn]] void endOnFullBoard(Game& game);

// Shows the result for `winner` (1 or 2, or 0 for a draw), waits for a key and throws
// GameOver, so nothing of the interrupted turn runs afterwards. Reads the state, changes none.
[[noreturn]] void endGame(Game& game, int winner);

}  // namespace karomatik
