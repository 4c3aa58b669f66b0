#include "frontends/web/web_game.h"

#include <algorithm>
#include <utility>

#include "console/keys.h"
#include "frontends/web/key_names.h"
#include "present/board_geometry.h"
#include "record/record_text.h"

namespace karomatik {
namespace {}  // namespace

WebGame::WebGame(std::string clock, PerPlayer<int> computerLevel, ScreenStyle style,
                 std::optional<GameRecord> resume)
    : console_(std::move(clock)),
      session_(
          console_, style, computerLevel, nullptr,
          SessionRecording{.recorder = &recorder_, .resume = std::move(resume), .replay = {}}) {
  // Every seat plays in this page: F2 gives a person a tip, as at one terminal.
  session_.offerHints();
}

std::string WebGame::recordOfGameUnderWay() const {
  return recorder_.underWay() ? recordText(*recorder_.game()) : std::string();
}

bool WebGame::press(std::string_view name) {
  if (session_.finished()) return false;
  const std::optional<std::string> key = keyForName(name);
  if (!key) return false;
  return session_.press(*key);
}

bool WebGame::personAsked() const {
  return !session_.finished() && (!session_.computerKeyDelay() || session_.hintUnderWay());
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
  const SessionQuestion& asked = session_.question();
  if (asked.asked != Asked::turn) {
    (void)session_.press(std::string(keys::kEnter));
    return;
  }
  const std::optional<Field> tapped = fieldAtScreenCell(row, col);
  if (!tapped || asked.turn.kind == QuestionKind::useExtra) return;
  // The block cursor marks the top-left field of a 2x2 block.
  const int last = asked.turn.kind == QuestionKind::block ? kBoardSize - 1 : kBoardSize;
  const Field field{std::min(tapped->row, last), std::min(tapped->col, last)};
  if (cursorField(session_.game().state) != field) {
    (void)session_.point(field);
  } else if (!session_.answer(Answer::at(field))) {
    // A field the question does not take is refused with the beep its Enter gives.
    (void)session_.press(std::string(keys::kEnter));
  }
}

}  // namespace karomatik
