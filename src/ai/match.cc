#include "ai/match.h"

#include "ai/extra_turn.h"
#include "rules/award.h"
#include "rules/turn.h"

namespace karomatik {

int playComputerGame(ComputerPlayer& first, ComputerPlayer& second, int target, Random& chance) {
  Position position;
  position.targetScore = target;
  startGame(position);
  for (;;) {
    ComputerPlayer& mover = position.currentPlayer == 1 ? first : second;
    if (position.heldExtra[position.currentPlayer] != Extra::none && mover.wantsExtra(position)) {
      activateExtra(position, nullptr);
    }
    if (useActiveExtra(position, mover, chance) == Outcome::decided) return decidedWinner(position);
    if (isBoardFull(position.board)) return fullBoardWinner(position);
    if (claimField(position, mover.chooseClaim(position), nullptr) == Outcome::decided) {
      return decidedWinner(position);
    }
    if (isBoardFull(position.board)) return fullBoardWinner(position);
    passTurn(position, nullptr);
    awardExtra(position, false, chance, nullptr);
  }
}

}  // namespace karomatik
