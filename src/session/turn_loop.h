// The turn loop: the turn machine's questions put to the current player with the dialogs of
// the game screen, and the screens of each step it takes.
#pragma once

#include "rules/question.h"
#include "rules/turn_machine.h"
#include "session/game.h"
#include "session/task.h"

namespace karomatik {

// How a stretch of play ended.
enum class PlayEnd {
  stopped,    // at a question the caller stops at
  abandoned,  // the current player left with Esc during his move
  decided,    // the result is on the screen
};

// Where a caller stops: before asking a question for which it returns true.
using StopAt = bool (*)(const Question&);

// Plays on from where game.state's turn stands (Position::turn): each automatic step drawn
// and sounded, each question asked of the current player at his seat, until `stop` (nullptr:
// never) stops before a question, the player leaves, or the game is decided.
[[nodiscard]] Task<PlayEnd> playOn(Game& game, StopAt stop = nullptr);

// The turn machine of the game on game.state, drawing from game.draws and recording events.
[[nodiscard]] TurnMachine turnMachineOf(Game& game);
// What the game screen shows after `step` of the turn machine.
void presentTurnStep(Game& game, TurnStep step);

// Plays a started game (startGame) on a drawn game screen from its first turn. Returns when a
// player leaves with Esc during his move, or when the key that leaves the result is pressed.
[[nodiscard]] Task<void> playGame(Game& game);

}  // namespace karomatik
