/*
 * Rebuilds the state of the game from painted text and colours. read() tells the screens apart by
 * known texts at fixed places and hands the board's screen to readGameScreen() for the details.
 * status_ is carried from call to call, so whatever a screen covers or lacks keeps its earlier
 * value; the screens must therefore be read in the order they came.
 */
#include "frontends/web/online/screen_status.h"

#include <cctype>
#include <string_view>

#include "frontends/web/online/screen_cursor.h"
#include "present/board_paint.h"
#include "present/extras_panel.h"
#include "present/game_screen.h"
#include "present/help_screen.h"
#include "present/name_screen.h"
#include "present/player_style.h"
#include "present/prompt_line.h"
#include "present/result_screen.h"
#include "present/selection_mode.h"
#include "present/target_screen.h"
#include "present/title_screen.h"

namespace karomatik::web {
namespace {

constexpr int kTargetRow = 2;
constexpr int kTitleCreditRow = 23;
constexpr int kScoreCol = 54;  // the score, right-aligned in columns 54 to 56
constexpr int kWinnerCol = 55;
constexpr int kTurnIndicatorRow = 17;
constexpr int kTurnIndicatorCol = 54;
constexpr int kLongestName = 16;

bool holds(const TextScreen& screen, int row, std::string_view text) {
  return screen.rowText(row).find(text) != std::string::npos;
}

// The number at the end of `text` (after any spaces), or 0 where it ends in none.
int trailingNumber(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // For "x 120 " the space is cut off first, `digits` then moves back to the 1, and the number
  // grows from 1 to 12 to 120.
  std::size_t digits = text.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1])) != 0) --digits;
  int number = 0;
  for (const char ch : text.substr(digits)) number = 10 * number + (ch - '0');
  return number;
}

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

const ScreenStatus& ScreenStatusReader::read(const TextScreen& screen) {
  status_.game.helpShown = screen.textAt(1, 2, static_cast<int>(kHelpTitle.size())) == kHelpTitle;
  // Returning here leaves onGameScreen_ as it was, so closing the help over a board does not look
  // like a new game and clear the fields.
  if (status_.game.helpShown) return status_;  // over the screen it covers
  const bool gameScreen = screen.rowText(4).starts_with(boardFrameLines().front());
  if (gameScreen) {
    // Cleared before reading, because a field under the cursor is skipped and would otherwise keep
    // its value from the game before.
    if (!onGameScreen_) status_.game.board.clear();  // a new game
    readGameScreen(screen);
  } else if (holds(screen, kTitleCreditRow, kTitleCredit)) {
    status_.game.topic = static_cast<int>(HelpTopic::title);
  } else if (holds(screen, 5, kFirstNameQuestion)) {
    status_.game.topic = static_cast<int>(HelpTopic::names);
  } else if (holds(screen, 5, kTargetQuestion)) {
    status_.game.topic = static_cast<int>(HelpTopic::target);
  } else {
    status_.game.topic = -1;
  }
  onGameScreen_ = gameScreen;
  return status_;
}

void ScreenStatusReader::readGameScreen(const TextScreen& screen) {
  const CursorReading cursor = readCursor(screen);
  // Where the lit fields form no cursor, the last known position stays.
  if (cursor.shown) status_.game.cursor = cursor.shown->field;
  forEachField([this, &screen](Field field) {
    const Cell& cell = screen.cell(fieldScreenRow(field), fieldScreenCol(field));
    if (cell.fg == kHighlightColor) return;  // under the cursor: as it showed last
    // A colour that belongs to none of these values leaves the field as it was.
    for (const int value : {kEmpty, 1, 2, 5, 6}) {
      if (cell.fg == fieldColor(value)) status_.game.board.set(field, value);
    }
  });
  status_.game.target = trailingNumber(screen.rowText(kTargetRow));
  bool won = false;
  for (const int player : kPlayers) {
    status_.names[player] = trimmed(screen.textAt(nameRow(player), kPanelCol, kLongestName));
    // The winner's frame covers his score: it stays as it showed last.
    const bool winner = screen.textAt(scoreRow(player), kWinnerCol,
                                      static_cast<int>(kWinnerLabel.size())) == kWinnerLabel;
    if (!winner) {
      // Three columns are read, so " 45" gives 45 and blanks give 0.
      status_.game.scores[player] = trailingNumber(screen.textAt(scoreRow(player), kScoreCol, 3));
    }
    // Gathered over the players, since the topic below depends on whether either has won.
    won = won || winner;
    if (screen.cell(kTurnIndicatorRow, kTurnIndicatorCol).fg == playerColour(player)) {
      status_.game.currentPlayer = player;
    }
  }
  // The order decides: a winner's label outranks the prompts, and the prompts outrank the cursor's
  // shape. A block cursor under the selection prompt is thus still a selection, and a board with
  // none of these signs counts as a move.
  if (won) {
    status_.game.topic = static_cast<int>(HelpTopic::result);
  } else if (holds(screen, kPromptRow, kExtraQuestion)) {
    status_.game.topic = static_cast<int>(HelpTopic::extraQuestion);
  } else if (holds(screen, kPromptRow, kSelectionPrompt)) {
    status_.game.topic = static_cast<int>(HelpTopic::selection);
  } else if (cursor.shown && cursor.shown->block) {
    status_.game.topic = static_cast<int>(HelpTopic::block);
  } else {
    status_.game.topic = static_cast<int>(HelpTopic::move);
  }
}

}  // namespace karomatik::web
