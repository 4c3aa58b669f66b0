// The game's state in the words the page's workers read out of a module's memory for the
// page's words (spoken.js), the same from the local game's session and from a guest's
// reading of the host's screens.
#pragma once

#include <array>
#include <cstdint>

#include "rules/board.h"
#include "rules/per_player.h"
#include "session/game_state.h"

namespace karomatik::web {

// The layout: whether the program has ended, whether the computer is asked, the screen's
// topic, whether the help is shown, the current player, both scores, the target, the cursor's
// row and column, then the 81 fields' cell values row by row.
using StatusWords = std::array<std::int32_t, 10 + kBoardSize * kBoardSize>;
struct WordsOfGame {
  bool finished = false;
  bool computerAsked = false;
  int topic = -1;  // a HelpTopic, or -1 for none
  bool helpShown = false;
  int currentPlayer = kFirstPlayer;
  PerPlayer<int> scores;
  int target = 0;
  Field cursor;
  Board board;
};

inline void putStatus(const WordsOfGame& game, StatusWords& words) {
  words = {game.finished ? 1 : 0,
           game.computerAsked ? 1 : 0,
           game.topic,
           game.helpShown ? 1 : 0,
           game.currentPlayer,
           game.scores[kFirstPlayer],
           game.scores[kSecondPlayer],
           game.target,
           game.cursor.row,
           game.cursor.col};
  std::size_t at = 10;
  forEachField([&game, &words, &at](Field field) { words[at++] = game.board[field]; });
}

// The words of a session's game under way: its `state`, the screen's `topic`, whether the
// computer is asked and whether the help is shown.
[[nodiscard]] inline WordsOfGame wordsOfGame(const GameState& state, int topic, bool computerAsked,
                                             bool helpShown) {
  return {.finished = false,
          .computerAsked = computerAsked,
          .topic = topic,
          .helpShown = helpShown,
          .currentPlayer = state.currentPlayer,
          .scores = state.scores,
          .target = state.targetScore,
          .cursor = cursorField(state),
          .board = state.board};
}

}  // namespace karomatik::web
