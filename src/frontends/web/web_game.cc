#include "frontends/web/web_game.h"

#include <algorithm>
#include <utility>

#include "console/keys.h"
#include "frontends/web/key_names.h"

namespace karomatik {
namespace {

// The board's fields on the screen: field (r, c) shows on row 2r + 3, columns 4c - 1 to
// 4c + 1; a tap on the frame line above it or to its left counts as the field too.
constexpr int kBoardTop = 4;
constexpr int kBoardBottom = 22;
constexpr int kBoardLeft = 2;
constexpr int kBoardRight = 38;

// The field nearest to screen cell `row`, `col`, or nothing off the board.
std::optional<Field> fieldAt(int row, int col) {
  if (row < kBoardTop || row > kBoardBottom || col < kBoardLeft || col > kBoardRight) {
    return std::nullopt;
  }
  const int fieldRow = std::clamp((row - 2) / 2, 1, kBoardSize);
  const int fieldCol = std::clamp((col + 2) / 4, 1, kBoardSize);
  return Field{fieldRow, fieldCol};
}

}  // namespace

WebGame::WebGame(std::string clock, PerPlayer<int> computerLevel, ScreenStyle style)
    : console_(std::move(clock)), session_(console_, style, computerLevel) {}

bool WebGame::press(std::string_view name) {
  if (session_.finished()) return false;
  const std::optional<std::string> key = keyForName(name);
  if (!key) return false;
  return session_.press(*key);
}

bool WebGame::personAsked() const {
  return !session_.finished() && !session_.computerKeyDelay();
}

bool WebGame::extraQuestionAsked() const {
  return personAsked() && !session_.helpShown() &&
         session_.game().keys.topic() == HelpTopic::extraQuestion;
}

void WebGame::tap(int row, int col) {
  if (!personAsked()) return;
  if (session_.helpShown()) {
    (void)session_.press(std::string(keys::kEnter));
    return;
  }
  const HelpTopic topic = session_.game().keys.topic();
  switch (topic) {
    case HelpTopic::move:
    case HelpTopic::selection:
    case HelpTopic::block: {
      std::optional<Field> field = fieldAt(row, col);
      if (!field) return;
      // The block cursor marks the top-left field of a 2x2 block.
      const int last = topic == HelpTopic::block ? kBoardSize - 1 : kBoardSize;
      const int fieldRow = std::min(field->row, last);
      const int fieldCol = std::min(field->col, last);
      const GameState& state = session_.game().state;
      if (state.cursorRow == fieldRow && state.cursorCol == fieldCol) {
        (void)session_.press(std::string(keys::kEnter));
      } else {
        (void)walkCursorTo(fieldRow, fieldCol);
      }
      return;
    }
    case HelpTopic::extraQuestion:
      return;
    default:
      (void)session_.press(std::string(keys::kEnter));
      return;
  }
}

bool WebGame::walkCursorTo(int row, int col) {
  for (int step = 0; step < 2 * kBoardSize; ++step) {
    if (!personAsked()) return false;
    const GameState& state = session_.game().state;
    std::string_view key;
    if (state.cursorRow < row) {
      key = keys::kDown;
    } else if (state.cursorRow > row) {
      key = keys::kUp;
    } else if (state.cursorCol < col) {
      key = keys::kRight;
    } else if (state.cursorCol > col) {
      key = keys::kLeft;
    } else {
      return true;
    }
    if (!session_.press(std::string(key))) return false;
  }
  return false;
}

}  // namespace karomatik
