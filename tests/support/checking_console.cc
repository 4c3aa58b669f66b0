/*
 * Runs a scripted game and compares its state with its screen at each key wait, before the key is
 * handed out. checkNow recognises the screen by fixed texts at fixed places, checks the board and
 * the names, and then follows either the help or the game rules. Outside the help it ends by
 * storing the screen, the position and the cursor, with which the next wait is compared. The first
 * broken rule throws InvariantBroken, and watch() has to be called before the first wait.
 */
#include "support/checking_console.h"

#include <string_view>

#include "present/board_paint.h"

namespace karomatik::testing {
namespace {

const ScreenText kTitleLine(
    "    Karomatik  by  Ulmwerth                                                     ");
const ScreenText kBoardTop("  ╔═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╗");
const ScreenText kNamesHint("<ESC> drücken um Spiel zu verlassen.");
const ScreenText kTargetQuestion(
    "Bitte geben Sie die Anzahl der Quadrate an, die zum Sieg führt !");
const ScreenText kBannerEdge("▓▓▓▓▓▓▓▓▓▓");
const ScreenText kDrawMessage("Dieses Spiel ging unentschieden aus.");
const ScreenText kWinner("Sieger");
const ScreenText kEscHint(" <ESC> betätigen, um ");
const ScreenText kHelpHeading(kHelpTitle);
const ScreenText kQuestion("Möchten Sie");
const ScreenText kSelectionHint(" <ESC> betätigen, um Auswahlmodus");
constexpr int kMostNameLength = 16;

[[noreturn]] void broken(const std::string& what) {
  throw InvariantBroken(what);
}

bool isCellValue(int value) {
  return value == kEmpty || value == 1 || value == 2 || value == 5 || value == 6;
}

bool isExtraThatExists(Extra extra) {
  const int number = extraNumber(extra);
  return number >= 0 && number < kExtraCount && extra != Extra::shiftRow;
}

bool boardIsFull(const Board& board) {
  bool full = true;
  forEachField([&](Field field) { full = full && board[field] != kEmpty; });
  return full;
}

std::string fieldName(Field field) {
  return "field (" + std::to_string(field.row) + ", " + std::to_string(field.col) + ")";
}

}  // namespace

// Compares character codes only, not colours. The last column needed is col + length - 1, so 10
// codes from column 5 end at column 14; a text that would run past the right edge is a plain
// mismatch.
bool ScreenText::isAt(const TextScreen& screen, int row, int col) const {
  const int length = static_cast<int>(codes_.size());
  if (col + length - 1 > kScreenCols) return false;
  for (int i = 0; i < length; ++i) {
    // Codes above 127, such as those of the frame's lines, would turn negative where char is
    // signed and then match no cell; the cast prevents that.
    if (screen.cell(row, col + i).code !=
        static_cast<unsigned char>(codes_[static_cast<std::size_t>(i)])) {
      return false;
    }
  }
  return true;
}

int resultShown(const TextScreen& screen) {
  for (const int player : kPlayers) {
    if (kWinner.isAt(screen, 5 * player, 55)) return player;
  }
  return kDrawMessage.isAt(screen, 25, 1) ? 0 : -1;
}

Screen screenShown(const TextScreen& screen) {
  if (kHelpHeading.isAt(screen, 1, 2)) return Screen::help;
  if (kBoardTop.isAt(screen, 4, 1)) return Screen::game;
  if (kNamesHint.isAt(screen, 20, 20)) return Screen::names;
  if (kTargetQuestion.isAt(screen, 5, 5)) return Screen::target;
  if (kBannerEdge.isAt(screen, 1, 1) && kBannerEdge.isAt(screen, 25, 1)) return Screen::title;
  return Screen::unknown;
}

int yellowFields(const TextScreen& screen) {
  int count = 0;
  forEachField([&](Field field) {
    const Cell& cell = screen.cell(fieldScreenRow(field), fieldScreenCol(field));
    if (cell.code == kFullBlockCode && cell.fg == kHighlightColor) ++count;
  });
  return count;
}

HelpTopic topicShown(const TextScreen& screen) {
  switch (screenShown(screen)) {
    case Screen::title:
      return HelpTopic::title;
    case Screen::names:
      return HelpTopic::names;
    case Screen::target:
      return HelpTopic::target;
    case Screen::game:
    case Screen::help:
    case Screen::unknown:
      break;
  }
  // The game screen is decided here in order of precedence: a result comes first and a move is
  // what remains. Without a result, question or selection line, four yellow fields give block and
  // a single one gives move.
  if (resultShown(screen) >= 0) return HelpTopic::result;
  if (kQuestion.isAt(screen, 23, 2)) return HelpTopic::extraQuestion;
  if (kSelectionHint.isAt(screen, 25, 1)) return HelpTopic::selection;
  if (yellowFields(screen) == 4) return HelpTopic::block;
  return HelpTopic::move;
}

std::string CheckingConsole::waitKey() {
  // The rules are checked before a key source is asked for a key, so a broken state is reported at
  // the wait where it shows. The work counter restarts only once the checks have passed.
  checkNow();
  workSinceKey_ = 0;
  ++keysChecked_;
  if (keysLeft() == 0 && keySource_) pressKey(keySource_());
  return FakeConsole::waitKey();
}

std::optional<std::string> CheckingConsole::waitKeyFor(std::chrono::milliseconds timeout) {
  checkNow();
  workSinceKey_ = 0;
  ++keysChecked_;
  return FakeConsole::waitKeyFor(timeout);
}

void CheckingConsole::playTone(int hz, double ticks) {
  countWork();
  if (hz < 37) broken("a tone below 37 Hz");
  FakeConsole::playTone(hz, ticks);
}

void CheckingConsole::countWork() {
  // Draws and tones share this counter. The 100,000th still passes and the next one throws, which
  // also ends a loop that keeps drawing without ever waiting for a key.
  if (++workSinceKey_ > kMostWorkPerKey) {
    broken("more than " + std::to_string(kMostWorkPerKey) + " draws or tones without a key");
  }
}

void CheckingConsole::checkNow() {
  if (game_ == nullptr) broken("no game to check: call watch() first");
  const TextScreen& shown = screen();
  if (shown.scrollCount() != 0) broken("the screen scrolled");
  if (shown.offScreenMoves() != 0) broken("the cursor was sent off the screen");
  checkBoard();
  checkNames();
  const Screen now = screenShown(shown);
  if (now == Screen::unknown) broken("a key wait on none of the game's screens");
  // Returning early keeps lastScreen_, lastShown_, lastPosition_ and lastCursor_ at the covered
  // screen, which checkHelp and checkBackFromHelp compare with.
  if (now == Screen::help) {
    checkHelp();
    return;
  }
  if (helpOpen_) checkBackFromHelp();
  if (now == Screen::game) {
    checkGame();
  } else {
    const int player = game_->state.currentPlayer;
    if (player < 0 || player > 2) broken("currentPlayer " + std::to_string(player));
  }
  // Stored only after the checks: checkBackFromHelp needs the old values, and checkGame reads the
  // old lastScreen_ to tell a new game from a running one.
  lastScreen_ = now;
  lastShown_ = shown;
  lastPosition_ = game_->state;
  lastCursor_ = cursorField(game_->state);
}

// The help covers the screen of the key wait before it: it explains that screen's keys, on
// the blue background all over, and the game stands still under it.
void CheckingConsole::checkHelp() {
  // The first wait on another screen clears helpOpen_, so two help waits in a row mean that the
  // key between them did not close the help.
  if (helpOpen_) broken("the help screen stayed after a key");
  if (lastScreen_ == Screen::unknown) broken("the help screen before any other screen");
  helpOpen_ = true;
  checkBackground(1, kScreenRows);
  const std::string heading(helpKeysHeading(topicShown(lastShown_)));
  // The added blank makes the shown heading end there, so a longer word that merely begins like
  // the expected one does not pass.
  if (!ScreenText(heading + ' ').isAt(screen(), kHelpKeysRow, 2)) {
    broken("the help shows " + screen().rowText(kHelpKeysRow) + " instead of " + heading);
  }
  if (!positionUnchanged()) broken("the game changed when the help opened");
}

// The key that leaves the help brings back every cell, the text cursor and the colours of the
// screen it covered, and does nothing else.
void CheckingConsole::checkBackFromHelp() {
  helpOpen_ = false;
  const TextScreen& shown = screen();
  bool same = shown.cursorRow() == lastShown_.cursorRow() &&
              shown.cursorCol() == lastShown_.cursorCol() &&
              shown.foreground() == lastShown_.foreground() &&
              shown.background() == lastShown_.background() &&
              shown.blinking() == lastShown_.blinking() && shown.border() == lastShown_.border();
  for (int row = 1; row <= kScreenRows && same; ++row) {
    for (int col = 1; col <= kScreenCols && same; ++col) {
      same = shown.cell(row, col) == lastShown_.cell(row, col);
    }
  }
  if (!same) broken("the screen after the help is not the one it covered");
  if (!positionUnchanged()) broken("the key that left the help changed the game");
}

bool CheckingConsole::positionUnchanged() const {
  const GameState& now = game_->state;
  return now.board == lastPosition_.board && now.targetScore == lastPosition_.targetScore &&
         now.currentPlayer == lastPosition_.currentPlayer && now.scores == lastPosition_.scores &&
         now.heldExtra == lastPosition_.heldExtra && now.activeExtra == lastPosition_.activeExtra &&
         cursorField(now) == lastCursor_;
}

// Runs before checkGame, so the colour and code lookups in checkFieldsOnScreen meet only values
// that isCellValue accepts.
void CheckingConsole::checkBoard() const {
  if (!game_->state.board.outsideIsEmpty()) broken("a field off the board was written");
  forEachField([this](Field field) {
    const int value = game_->state.board[field];
    if (!isCellValue(value)) broken(fieldName(field) + " holds " + std::to_string(value));
  });
}

void CheckingConsole::checkNames() const {
  for (const int player : kPlayers) {
    const std::string& name = game_->state.playerNames[player];
    if (name.size() > kMostNameLength) broken("a name longer than 16 characters");
    for (const char ch : name) {
      // Accepts the codes 32 to 122. A byte above 127 fails either way: where char is signed it is
      // negative and so below the blank, otherwise it is above 'z'.
      if (ch < ' ' || ch > 'z') broken("a name with the character code " + std::to_string(ch));
    }
  }
}

void CheckingConsole::checkGame() {
  const GameState& state = game_->state;
  const TextScreen& shown = screen();
  if (!kTitleLine.isAt(shown, 1, 1)) broken("row 1 lost its title line: " + shown.rowText(1));
  // The selection help line passes too, since it begins with the text of kEscHint.
  if (!kEscHint.isAt(shown, 25, 1) && !kDrawMessage.isAt(shown, 25, 1)) {
    broken("row 25 shows " + shown.rowText(25));
  }
  if (state.currentPlayer != kFirstPlayer && state.currentPlayer != kSecondPlayer) {
    broken("currentPlayer " + std::to_string(state.currentPlayer) + " during a game");
  }
  if (state.targetScore < 1 || state.targetScore > 10) broken("targetScore out of 1 to 10");
  if (state.cursorRow < 1 || state.cursorRow > 9 || state.cursorCol < 1 || state.cursorCol > 9) {
    broken("the cursor off the board");
  }
  // The help is never stored as lastScreen_, so coming back from it continues the same game. A
  // game is new when the last wait outside the help was on another screen, or when there was none.
  const bool newGame = lastScreen_ != Screen::game;
  if (newGame) {
    ++gamesStarted_;
    resultSeen_ = false;
    bool clean = state.currentPlayer == kFirstPlayer;
    forEachField([&](Field field) { clean = clean && game_->state.board[field] == kEmpty; });
    for (const int player : kPlayers) {
      clean = clean && state.scores[player] == 0 && state.heldExtra[player] == Extra::none &&
              state.activeExtra[player] == Extra::none;
    }
    if (!clean) broken("a new game did not start empty, at 0 to 0, without extras");
  }
  for (const int player : kPlayers) {
    const int score = state.scores[player];
    if (score < 0 || score > state.targetScore) broken("a score past the target");
    // A new game skips this, because lastScores_ still holds the scores of the game before. Within
    // one game, a 3 followed by a 2 throws.
    if (!newGame && score < lastScores_[player]) broken("a score went down");
    lastScores_[player] = score;
    if (!isExtraThatExists(state.heldExtra[player]) ||
        !isExtraThatExists(state.activeExtra[player])) {
      broken("an extra slot holds no extra that exists");
    }
  }
  checkFieldsOnScreen();
  // Has to come before the background check, because it sets resultSeen_: the first wait on a
  // result then already has the whole screen looked at.
  checkResult();
  // The whole screen is looked at when a game starts and on its result; the rows of the
  // prompts and help lines, written during a turn, at every key.
  if (newGame || resultSeen_) {
    checkBackground(1, kScreenRows);
  } else {
    checkBackground(23, kScreenRows);
  }
}

// On the game screen every colour change sets the foreground only: the background stays blue.
void CheckingConsole::checkBackground(int firstRow, int lastRow) const {
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      if (screen().cell(row, col).bg != 1) broken("a cell off the blue background");
    }
  }
}

// Each field shows its own colour and shade, or the yellow highlight of a cursor; an empty
// field that was never painted is still the frame's blank.
void CheckingConsole::checkFieldsOnScreen() const {
  const TextScreen& shown = screen();
  int highlighted = 0;
  forEachField([&](Field field) {
    const int row = fieldScreenRow(field);
    const int col = fieldScreenCol(field);
    const Cell& first = shown.cell(row, col);
    for (int i = 1; i < 3; ++i) {
      const Cell& next = shown.cell(row, col + i);
      if (next.code != first.code || next.fg != first.fg) broken(fieldName(field) + " torn");
    }
    const int value = game_->state.board[field];
    // Leaves the lambda for this field only; the walk goes on with the next one.
    if (first.code == ' ' && value == kEmpty) return;
    const bool cursor = first.fg == kHighlightColor;
    // Under a cursor the field must be full blocks whatever its value. Otherwise it needs both the
    // code and the colour of its value, so a field holding 5 must match fieldCode and fieldColor
    // for 5.
    if (first.code != (cursor ? kFullBlockCode : fieldCode(game_->style, value))) {
      broken(fieldName(field) + " is not drawn as blocks");
    }
    if (cursor) {
      ++highlighted;
    } else if (first.fg != fieldColor(value)) {
      broken(fieldName(field) + " shows colour " + std::to_string(first.fg) + " for value " +
             std::to_string(value));
    }
  });
  // The largest cursor is a 2x2 block, so a fifth yellow field points to a highlight left behind.
  if (highlighted > 4) broken("more yellow fields than a cursor covers");
}

// A result screen names the player the rules make the winner, or a draw on a full board.
void CheckingConsole::checkResult() {
  const TextScreen& shown = screen();
  const GameState& state = game_->state;
  const bool full = boardIsFull(game_->state.board);
  const int winner = resultShown(shown);
  if (winner < 0) return;
  if (winner == kNoPlayer && !(full && state.scores[kFirstPlayer] == state.scores[kSecondPlayer]))
    broken("a wrong draw");
  if (winner > 0) {
    const int theirs = state.scores[opponentOf(winner)];
    const int ours = state.scores[winner];
    // Reaching the target wins on any board, while being ahead wins only on a full one. With a
    // target of 10, a win at 4 to 3 passes when the board is full and throws while a field is
    // empty.
    if (ours != state.targetScore && !(full && ours > theirs)) broken("a wrong winner");
  }
  // Several key waits can stand on one result, so only the first is counted; checkGame clears the
  // flag when the next game starts.
  if (!resultSeen_) ++gamesDecided_;
  resultSeen_ = true;
}

}  // namespace karomatik::testing
