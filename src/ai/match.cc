#include "ai/match.h"

#include <cstdint>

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

double shareWon(int level, int against, int games, int target) {
  double won = 0;
  for (int game = 0; game < games; ++game) {
    const auto seed = static_cast<std::uint32_t>(game);
    ComputerPlayer stronger(level, seed * 2 + 1);
    ComputerPlayer weaker(against, seed * 2 + 2);
    PortableRandom chance(seed + 1000);
    const bool strongerFirst = game % 2 == 0;
    const int winner = strongerFirst ? playComputerGame(stronger, weaker, target, chance)
                                     : playComputerGame(weaker, stronger, target, chance);
    const int strongerPlayer = strongerFirst ? 1 : 2;
    won += winner == strongerPlayer ? 1.0 : winner == 0 ? 0.5 : 0.0;
  }
  return won / games;
}

}  // namespace karomatik
