// What the session waits for and from whom: the screen a wait stands on, and on the game screen
// the turn machine's question with its legal answers. The help screen's topic is read off it.
#pragma once

#include <optional>
#include <string>

#include "present/help_screen.h"
#include "rules/question.h"
#include "session/seat.h"

namespace karomatik {

enum class Asked { title, names, target, turn, result };

struct SessionQuestion {
  Seat seat = Seat::either;
  Asked asked = Asked::title;
  Question turn{};  // when asked is turn: the question of the current player's turn
  friend bool operator==(const SessionQuestion&, const SessionQuestion&) = default;
};

// The help screen that explains the keys of `question`'s screen.
[[nodiscard]] constexpr HelpTopic helpTopicOf(const SessionQuestion& question) {
  switch (question.asked) {
    case Asked::title:
      return HelpTopic::title;
    case Asked::names:
      return HelpTopic::names;
    case Asked::target:
      return HelpTopic::target;
    case Asked::result:
      return HelpTopic::result;
    case Asked::turn:
      break;
  }
  switch (question.turn.kind) {
    case QuestionKind::useExtra:
      return HelpTopic::extraQuestion;
    case QuestionKind::pick:
      return HelpTopic::selection;
    case QuestionKind::block:
      return HelpTopic::block;
    case QuestionKind::claim:
      break;
  }
  return HelpTopic::move;
}

// What a waiting step is given: a key of the seat's keyboard, or an answer given straight, or
// (the computer's walk) a step of the visible cursor onto a field.
struct SeatInput {
  std::string key;
  std::optional<Answer> answer;
  std::optional<Field> cursorTo;
};

}  // namespace karomatik
