/*
 * Plays games forward quickly from a given position, both sides choosing by simple priorities and
 * drawing among equal fields. In playRuleOfThumb the turn machine asks, QuickSeat answers through
 * answerOf and the machine carries on, until the game is decided or the turns run out; playOut and
 * playOutDeclining do this on their own copy of the position. One generator feeds the choices and
 * the machine alike, so adding, dropping or reordering a draw changes what later draws get.
 */
#include "ai/playout.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <optional>

#include "ai/seat_answer.h"
#include "rules/extra_effects.h"
#include "rules/squares.h"
#include "rules/turn_machine.h"

namespace karomatik {
namespace {

int playOn(Position& position, Random& random, int maxTurns, int* turnsPlayed = nullptr) {
  // The test is whether a value is present, so a drawn game, which holds 0, is returned as it is
  // and only a game cut short goes to fullBoardWinner.
  const std::optional<int> winner = playRuleOfThumb(position, random, maxTurns, turnsPlayed);
  return winner ? *winner : fullBoardWinner(position);
}

}  // namespace

std::optional<int> playRuleOfThumb(Position& position, Random& random, int maxTurns,
                                   int* turnsPlayed) {
  TurnMachine machine(position, random);
  QuickSeat seat{random};
  int begun = 0;
  const auto countTurns = [&begun](TurnStep step) { begun += step == TurnStep::start ? 1 : 0; };
  machine.advance(countTurns);
  while (!machine.decided() && begun <= maxTurns) {
    machine.answer(answerOf(seat, position, machine.asked()), countTurns);
  }
  // When the turns run out, the loop has ended because one turn too many began, and that one is
  // not counted: with maxTurns 200, begun reaches 201 and 200 is added.
  if (turnsPlayed != nullptr) *turnsPlayed += std::min(begun, maxTurns);
  if (!machine.decided()) return std::nullopt;
  return machine.winner();
}

std::optional<Field> quickPick(const Position& position, Random& random) {
  const FieldSet pickable = position.board.fieldsHolding(pickableValue(position));
  if (pickable == 0) return std::nullopt;
  const FieldSet own = position.board.fieldsHolding(darkField(position.currentPlayer));
  const FieldSet completing = fieldsCompletingBlock(own, pickable);
  return anyFieldOf(completing != 0 ? completing : pickable, random);
}

std::optional<Field> anyPick(const Position& position, Random& random) {
  const FieldSet pickable = position.board.fieldsHolding(pickableValue(position));
  if (pickable == 0) return std::nullopt;
  return anyFieldOf(pickable, random);
}

std::optional<Field> anyBlock(const Position& position, Random& random) {
  const FieldSet blocks = brightBlocks(position.board, position.currentPlayer);
  if (blocks == 0) return std::nullopt;
  return anyFieldOf(blocks, random);
}

FieldSet fieldsMakingThreat(const Board& board, int player) {
  const FieldSet d = board.fieldsHolding(darkField(player));
  const FieldSet e = board.fieldsHolding(kEmpty);
  // The four fields of the block at each top-left bit: dark or empty, moved onto that bit.
  constexpr std::array<int, 4> kOffsets{0, 1, kRowStride, kRowStride + 1};
  std::array<FieldSet, 4> dark{};
  std::array<FieldSet, 4> empty{};
  for (std::size_t i = 0; i < 4; ++i) {
    dark[i] = d >> kOffsets[i];
    empty[i] = e >> kOffsets[i];
  }
  // A block of two dark and two empty fields: either empty one makes the threat.
  FieldSet making = 0;
  for (std::size_t a = 0; a < 4; ++a) {
    for (std::size_t b = a + 1; b < 4; ++b) {
      FieldSet blocks = dark[a] & dark[b];
      std::array<std::size_t, 2> rest{};
      std::size_t n = 0;
      for (std::size_t i = 0; i < 4; ++i) {
        if (i != a && i != b) rest[n++] = i;
      }
      blocks &= empty[rest[0]] & empty[rest[1]];
      // Shifting back by a field's offset turns the top-left bit into that field. With a = 0 and b
      // = 1 the upper two are dark, rest is {2, 3}, and both lower fields are marked.
      making |= blocks << kOffsets[rest[0]] | blocks << kOffsets[rest[1]];
    }
  }
  return making & kPlayingArea;
}

Field quickClaim(const Board& board, int player, Random& random) {
  const FieldSet completing = fieldsCompletingSquare(board, player);
  if (completing != 0) return anyFieldOf(completing, random);
  const FieldSet blocking = fieldsCompletingSquare(board, opponentOf(player));
  return anyFieldOf(blocking != 0 ? blocking : board.fieldsHolding(kEmpty), random);
}

Field playoutClaim(const Board& board, int player, Random& random) {
  const FieldSet completing = fieldsCompletingSquare(board, player);
  if (completing != 0) return anyFieldOf(completing, random);
  const FieldSet blocking = fieldsCompletingSquare(board, opponentOf(player));
  if (blocking != 0) return anyFieldOf(blocking, random);
  const FieldSet threatening = fieldsMakingThreat(board, player);
  // The number is drawn only when there is a threat to make, so other positions use up none here.
  // When the draw is 1, the choice falls to all empty fields, the threatening ones included.
  if (threatening != 0 && drawNumber(random, 4) != 1) return anyFieldOf(threatening, random);
  return anyFieldOf(board.fieldsHolding(kEmpty), random);
}

int playOut(Position position, Random& random, int maxTurns, int* turnsPlayed) {
  return playOn(position, random, maxTurns, turnsPlayed);
}

int playOutDeclining(Position position, Random& random, int maxTurns) {
  TurnMachine machine(position, random);
  machine.advance();
  // Only a question about the held extra is answered here; any other is left open for playOn,
  // whose own machine takes up the turn from where the position stands.
  if (machine.asks() && machine.asked() == QuestionKind::useExtra) machine.answer(Answer::no());
  return playOn(position, random, maxTurns);
}

}  // namespace karomatik
