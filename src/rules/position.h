// A position of a game: the board, the scores, the target, whose turn it is, the extras each
// player holds and has active, and where the turn stands. Everything the rules read and change.
#pragma once

#include <cstdint>

#include "rules/board.h"
#include "rules/extra.h"
#include "rules/per_player.h"

namespace karomatik {

// Whether a rule let the game go on or decided it; a decided game ends the turn at once.
enum class Outcome { goesOn, decided };

// Where the current player's turn stands: the step the game takes next (rules/turn_machine.h).
// Four of them are questions to the player; the others the rules take by themselves.
enum class TurnStep : std::uint8_t {
  start,                // the turn begins
  offerExtra,           // question: does he use his held extra now?
  activeExtra,          // his active extra takes effect, or asks for its fields
  randomFields,         // extra 5 or 6 changes fields drawn at random
  pick,                 // question: a field for extra 1, 2 or 3 (TurnStage::picksLeft to go)
  picksEnded,           // the picks are over and the extra is spent
  block,                // question: the bright 2x2 block for extra 8
  fullBoardBeforeMove,  // a full board decides the game before the move
  claim,                // question: the empty field to claim
  fullBoardAfterClaim,  // a full board decides the game after the claim
  pass,                 // the turn passes
  award,                // the next player draws for an extra
  decided,              // the game is over
};

struct TurnStage {
  TurnStep step = TurnStep::start;
  std::int8_t picksLeft = 0;  // during the picks of extra 1, 2 or 3: this one included
  friend bool operator==(const TurnStage&, const TurnStage&) = default;
};

struct Position {
  Board board;
  int targetScore = 0;    // 1 to 10
  int currentPlayer = 0;  // 1 or 2 during a game
  PerPlayer<int> scores;
  PerPlayer<Extra> heldExtra;
  PerPlayer<Extra> activeExtra;
  TurnStage turn;
};

// New-game values: player 1 to move at the start of his turn, an empty board, scores 0, no
// extras held or active; the target stays.
void startGame(Position& position);

}  // namespace karomatik
