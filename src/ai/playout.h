// Quick games to the end, for the computer's search: both sides play a fast rule of thumb
// (a square where a claim makes one, else the field the opponent needs for one, else often a
// field that threatens a square, else any empty field; extras used at once).
#pragma once

#include <optional>

#include "rules/any_field.h"  // anyFieldOf, for the players that draw among fields
#include "rules/board.h"
#include "rules/position.h"
#include "rules/random.h"

namespace karomatik {

// The pick of the playouts for the current player's active extra 1, 2 or 3: a field that
// completes a square of his when there is one, else any it may take; nothing when none.
[[nodiscard]] std::optional<Field> quickPick(const Position& position, Random& random);

// Any field the current player's active extra 1, 2 or 3 may take, or nothing when none.
[[nodiscard]] std::optional<Field> anyPick(const Position& position, Random& random);
// Any of the current player's bright blocks for extra 8, or nothing when he has none.
[[nodiscard]] std::optional<Field> anyBlock(const Position& position, Random& random);

// The empty fields whose claim by `player` leaves a 2x2 block of three of his dark fields
// and one empty field: a square he threatens to make next.
[[nodiscard]] FieldSet fieldsMakingThreat(const Board& board, int player);

// The greedy claim for `player`: a field that completes his square when there is one, else
// one that completes the opponent's, else any empty field. Requires: an empty field.
[[nodiscard]] Field quickClaim(const Board& board, int player, Random& random);

// The claim of the playouts: as quickClaim, but before any field, every other time one that
// makes a threat of his. Requires: an empty field.
[[nodiscard]] Field playoutClaim(const Board& board, int player, Random& random);

// The rule of thumb as a seat: a held extra used at once, the playouts' claims, picks and
// blocks.
struct QuickSeat {
  Random& random;
  [[nodiscard]] static bool wantsExtra(const Position& /*position*/) { return true; }
  [[nodiscard]] Field chooseClaim(const Position& position) const {
    return playoutClaim(position.board, position.currentPlayer, random);
  }
  [[nodiscard]] std::optional<Field> choosePick(const Position& position) const {
    return quickPick(position, random);
  }
  [[nodiscard]] std::optional<Field> chooseBlock(const Position& position) const {
    return anyBlock(position, random);
  }
};

// A game's result for `player` from its winner (0 a draw): 1 a win, 1/2 a draw, 0 a loss.
[[nodiscard]] constexpr double resultFor(int player, int winner) {
  return winner == player ? 1.0 : winner == kNoPlayer ? 0.5 : 0.0;
}

// Plays `position` on by the rule of thumb from where its turn stands until the game is
// decided or `maxTurns` more turns have begun, and leaves `position` there; returns the winner
// (0 a draw) of a decided game, nothing where the turns ran out, and adds the turns begun to
// `*turnsPlayed` when that is given.
[[nodiscard]] std::optional<int> playRuleOfThumb(Position& position, Random& random, int maxTurns,
                                                 int* turnsPlayed = nullptr);

// Plays `position` on from where its turn stands (Position::turn: at a question, or just after
// an answer, TurnMachine::applyAnswer) to the end of the game, or until `maxTurns` more turns
// have begun; returns the winner (1 or 2), 0 for a draw, or the leader by score when the turns
// run out, and adds the turns begun to `*turnsPlayed` when that is given. `random` draws both
// the players' choices and the rules' chances: the computer's own generator, never the game's.
[[nodiscard]] int playOut(Position position, Random& random, int maxTurns = 200,
                          int* turnsPlayed = nullptr);

// As playOut, but the current player keeps his held extra in this turn (he answers no).
[[nodiscard]] int playOutDeclining(Position position, Random& random, int maxTurns = 200);

}  // namespace karomatik
