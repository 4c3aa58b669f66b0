#include "ai/cut_playout.h"

#include "ai/playout.h"
#include "ai/position_value.h"
#include "ai/seat_answer.h"
#include "rules/turn_machine.h"

namespace karomatik {

double cutPlayOut(Position position, Random& random, int turns) {
  TurnMachine machine(position, random);
  QuickSeat seat{random};
  int begun = 0;
  const auto countTurns = [&begun](TurnStep step) { begun += step == TurnStep::start ? 1 : 0; };
  machine.advance(countTurns);
  while (!machine.decided() && begun <= turns) {
    machine.answer(answerOf(seat, position, machine.asked()), countTurns);
  }
  if (machine.decided()) return resultFor(kFirstPlayer, machine.winner());
  const double chance = winningChance(position);
  return position.currentPlayer == kFirstPlayer ? chance : 1.0 - chance;
}

}  // namespace karomatik
