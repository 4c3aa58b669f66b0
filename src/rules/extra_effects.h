// What each extra does to the position. The player picks the fields of extras 1 to 3 and the
// block of extra 8; extras 5 and 6 draw theirs from the random source passed in.
#pragma once

#include "rules/events.h"
#include "rules/position.h"
#include "rules/random.h"

namespace karomatik {

// The current player's held extra becomes active and his held slot empty (his "J").
// Requires: he holds one.
void activateExtra(Position& position, EventLog* log);

// The current player's active extra is spent.
void useUpExtra(Position& position, EventLog* log);

// The cell value a picked field must hold for the current player's active extra 1, 2 or 3:
// his bright field for 1 and 2, the opponent's dark field for 3.
[[nodiscard]] int pickableValue(const Position& position);

// The picked field (holding pickableValue) becomes the current player's dark field and his
// squares are scored, so that a second pick sees what the first completed.
[[nodiscard]] Outcome takePickedField(Position& position, Field field, EventLog* log);

// Extra 5: up to four randomly drawn dark fields of the opponent (each drawn column first,
// then row, again until it is one) become the current player's; the board is repainted, the
// extra spent and squares scored.
[[nodiscard]] Outcome takeRandomFields(Position& position, Random& random, EventLog* log);

// Extra 6: up to ten distinct randomly drawn occupied fields change owner (dark stays dark,
// bright stays bright); the board is repainted, the extra spent and squares scored.
[[nodiscard]] Outcome invertRandomFields(Position& position, Random& random, EventLog* log);

// The top-left fields of `player`'s 2x2 blocks of four bright fields, which extra 8 can
// darken.
[[nodiscard]] FieldSet brightBlocks(const Board& board, int player);

// Whether the 2x2 block at `topLeft` holds four bright fields of the current player.
// Requires: topLeft within rows and columns 1..8.
[[nodiscard]] bool isBrightBlock(const Position& position, Field topLeft);

// Extra 8: the bright block at `topLeft` turns dark; the board is repainted, the extra spent
// and squares scored. Requires: isBrightBlock.
[[nodiscard]] Outcome darkenBrightSquare(Position& position, Field topLeft, EventLog* log);

}  // namespace karomatik
