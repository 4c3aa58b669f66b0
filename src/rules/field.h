// Fields of the 9x9 board, the cell values a field can hold and the players who own them.
#pragma once

#include <array>

namespace karomatik {

inline constexpr int kBoardSize = 9;

// Cell values: 0 empty, p a dark field of player p, p + 4 a bright field of player p.
inline constexpr int kEmpty = 0;

// A field of the playing area; rows and columns count from 1 (top, left) to 9.
struct Field {
  int row = 1;
  int col = 1;
  friend bool operator==(const Field&, const Field&) = default;
};

// The players are numbered 1 and 2; kNoPlayer stands for neither (an empty field, a draw).
inline constexpr int kFirstPlayer = 1;
inline constexpr int kSecondPlayer = 2;
inline constexpr int kNoPlayer = 0;
inline constexpr std::array<int, 2> kPlayers = {kFirstPlayer, kSecondPlayer};

[[nodiscard]] constexpr int opponentOf(int player) {
  return 3 - player;
}
[[nodiscard]] constexpr int darkField(int player) {
  return player;
}
[[nodiscard]] constexpr int brightField(int player) {
  return player + 4;
}
// The player who holds cell value `value` (dark or bright), kNoPlayer for an empty field.
[[nodiscard]] constexpr int ownerOf(int value) {
  return value == kEmpty ? kNoPlayer : value <= kSecondPlayer ? value : value - 4;
}

// The four fields of the 2x2 block whose top-left field is `topLeft`, row by row.
// Requires: topLeft within rows and columns 1..8.
[[nodiscard]] constexpr std::array<Field, 4> blockFields(Field topLeft) {
  const int r = topLeft.row;
  const int c = topLeft.col;
  return {Field{r, c}, Field{r, c + 1}, Field{r + 1, c}, Field{r + 1, c + 1}};
}

// Calls `visit(field)` for every field, row by row from the top left to the bottom right.
template <typename Visit>
void forEachField(Visit&& visit) {
  for (int row = 1; row <= kBoardSize; ++row) {
    for (int col = 1; col <= kBoardSize; ++col) visit(Field{row, col});
  }
}

}  // namespace karomatik
