// The context every game operation works on: the console, the game state and the board,
// owned by the flow for the whole run.
#pragma once

#include "board/board.h"
#include "console/console.h"
#include "game/game_state.h"

namespace karomatik {

struct Game {
  explicit Game(Console& io) : console(io) {}
  Console& console;
  GameState state;
  Board board;
};

// Thrown once the result of a game has been shown and its key read; the flow catches it,
// so nothing of the interrupted turn runs after the end of the game.
struct GameOver {};

}  // namespace karomatik
