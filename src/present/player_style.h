// Where and in which colours the screens show each player: his colours on the board and in
// the panel, and the rows of his entries beside the board.
#pragma once

namespace karomatik {

// Player p's dark fields and turn indicator: 2 green, 4 red.
[[nodiscard]] constexpr int playerColour(int player) {
  return 2 * player;
}
// Player p's bright fields and extra texts: 10 light green, 12 light red.
[[nodiscard]] constexpr int brightColour(int player) {
  return 2 * player + 8;
}
// The row of "Spieler p :" and his score; the winner frame stands around it.
[[nodiscard]] constexpr int scoreRow(int player) {
  return 5 * player;
}
// The row of his name.
[[nodiscard]] constexpr int nameRow(int player) {
  return 5 * player + 2;
}
// The row of the extra he holds.
[[nodiscard]] constexpr int heldExtraRow(int player) {
  return 5 * player + 3;
}
// The column where names, held extras and the active extra begin.
inline constexpr int kPanelCol = 43;

}  // namespace karomatik
