// The seats the session asks for input: each player's, or either on the screens that any key
// leaves. Today both are the one keyboard; a computer or a second terminal can sit behind one.
#pragma once

#include <cassert>

#include "rules/field.h"

namespace karomatik {

enum class Seat { either, player1, player2 };

// The seat of player 1 or 2.
[[nodiscard]] constexpr Seat seatOf(int player) {
  assert(player == kFirstPlayer || player == kSecondPlayer);
  return player == kFirstPlayer ? Seat::player1 : Seat::player2;
}

}  // namespace karomatik
