// What the session writes into the game's record (game.recorder, when there is one) as a game
// is played: its start, each answer with the question it answered, its end.
#pragma once

#include "rules/question.h"
#include "session/game.h"

namespace karomatik {

// A game starts on game.state (names, target; startGame done): the seats of game.seatLevels
// and where game.draws stand.
void recordGameStart(Game& game);
// The current player answered `question` with `answer`; a no to a pick or a block keeps where
// the cursor was left.
void recordAnswer(Game& game, const Question& question, const Answer& answer);
// The game ended: decided on the board as game.state shows, or left with Esc.
void recordGameEnd(Game& game, bool decided);

}  // namespace karomatik
